# A pkg-config module found, and every library its Libs line links found too.
#
# pkg-config names a module's own dependencies (-lz for xlsxwriter) without
# Debian's -dev package for them being installed: libxlsxwriter-dev depends
# on the run-time zlib only. CMake then configures without a word and the
# link fails much later with "cannot find -lz". This turns each missing
# library into one line that says which Debian package to install and which
# install set of scripts/packages.txt should have named it.
#
#   veltrane_pkg_check_modules(PREFIX MODULE SET)
#
# PREFIX and MODULE are pkg_check_modules's (an IMPORTED_TARGET
# PkgConfig::PREFIX is made); SET is the install set the module belongs to.

find_package(PkgConfig REQUIRED)

# The name and the Debian package of a library linked as -lNAME or of a
# module, for those the build links: "NAME;PACKAGE". One not listed is
# reported as libNAME, in the -dev package that holds it.
set(_veltrane_known_z "zlib;zlib1g-dev")
set(_veltrane_known_xlsxwriter "libxlsxwriter;libxlsxwriter-dev")
set(_veltrane_known_xdamage "libxdamage;libxdamage-dev")
set(_veltrane_known_Xdamage "libxdamage;libxdamage-dev")
set(_veltrane_known_xtst "libxtst;libxtst-dev")
set(_veltrane_known_Xtst "libxtst;libxtst-dev")
set(_veltrane_known_X11 "libx11;libx11-dev")
set(_veltrane_known_Xfixes "libxfixes;libxfixes-dev")
set(_veltrane_known_Xext "libxext;libxext-dev")
set(_veltrane_known_Xi "libxi;libxi-dev")

function(_veltrane_debian_package_of library name_out package_out)
  if(DEFINED _veltrane_known_${library})
    list(GET _veltrane_known_${library} 0 name)
    list(GET _veltrane_known_${library} 1 package)
  else()
    set(name lib${library})
    set(package "the -dev package of lib${library}")
  endif()
  set(${name_out} ${name} PARENT_SCOPE)
  set(${package_out} ${package} PARENT_SCOPE)
endfunction()

# The line is printed as it stands (FATAL_ERROR would wrap it), and
# ./dev.sh repeats it after a configure that fails.
function(_veltrane_missing_package what package set)
  message(NOTICE "${what} is missing: apt install ${package}; "
                 "scripts/packages.txt's ${set} set should name it")
  message(FATAL_ERROR "A Debian package is missing: see the line above.")
endfunction()

function(veltrane_pkg_check_modules prefix module set)
  pkg_check_modules(${prefix} QUIET IMPORTED_TARGET ${module})
  if(NOT ${prefix}_FOUND)
    _veltrane_debian_package_of(${module} name package)
    _veltrane_missing_package("${name} (pkg-config's ${module})" "${package}" ${set})
  endif()
  # pkg_check_modules looks each library up as pkgcfg_lib_<PREFIX>_<NAME>
  # and links the bare name when it is not found.
  _veltrane_debian_package_of(${module} module_name ignored)
  foreach(library IN LISTS ${prefix}_LIBRARIES)
    if(NOT pkgcfg_lib_${prefix}_${library})
      _veltrane_debian_package_of(${library} name package)
      _veltrane_missing_package("${name} (for ${module_name})" "${package}" ${set})
    endif()
  endforeach()
endfunction()
