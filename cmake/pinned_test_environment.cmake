# Tests measure and draw the window at the designed font and scale, whatever
# the desktop of the person running them sets: these variables of theirs are
# unset for every test of a directory, but for those a test sets itself in
# its ENVIRONMENT (CTest applies the unsetting after ENVIRONMENT).
set(VELTRANE_DESKTOP_VARIABLES
  QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING
  QT_FONT_DPI QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR_ROUNDING_POLICY)

function(veltrane_pin_test_environment)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_property(environment TEST ${test} PROPERTY ENVIRONMENT)
    set(unset_them "")
    foreach(variable IN LISTS VELTRANE_DESKTOP_VARIABLES)
      if(NOT environment MATCHES "(^|;)${variable}=")
        list(APPEND unset_them "${variable}=unset:")
      endif()
    endforeach()
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION ${unset_them})
  endforeach()
endfunction()
