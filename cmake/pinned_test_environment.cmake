# Tests measure and draw the window at the designed font and scale, whatever
# the desktop of the person running them sets: these variables of theirs are
# unset for every test of a directory. A test that wants one sets it itself.
set(VELTRANE_DESKTOP_VARIABLES
  QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING
  QT_FONT_DPI QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR_ROUNDING_POLICY)

function(veltrane_pin_test_environment)
  get_property(tests DIRECTORY PROPERTY TESTS)
  set(unset_them "")
  foreach(variable IN LISTS VELTRANE_DESKTOP_VARIABLES)
    list(APPEND unset_them "${variable}=unset:")
  endforeach()
  if(tests)
    set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT_MODIFICATION ${unset_them})
  endif()
endfunction()
