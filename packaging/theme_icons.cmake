# The icon theme's images, all drawn from one source, icons/veltrane.svg: the
# SVG itself as the scalable icon, and PNGs rendered from it by rsvg-convert
# at the sizes launchers, app grids and software centres ask for.
find_program(VELTRANE_RSVG_CONVERT rsvg-convert REQUIRED)
set(VELTRANE_ICON_SIZES 16 24 32 48 64 128 256)
set(theme_pngs)
foreach(size IN LISTS VELTRANE_ICON_SIZES)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size})
  set(theme_png_${size} ${dir}/veltrane.png)
  add_custom_command(
    OUTPUT ${theme_png_${size}}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${VELTRANE_RSVG_CONVERT} --width=${size} --height=${size}
            --output=${theme_png_${size}} ${icons_dir}/veltrane.svg
    DEPENDS ${icons_dir}/veltrane.svg
    COMMENT "Drawing the ${size}x${size} theme icon"
    VERBATIM)
  list(APPEND theme_pngs ${theme_png_${size}})
endforeach()
