# Installation: the app and the render tool under the prefix, the factory
# sounds in its data folder, a desktop entry and icon; the plug-in bundles
# where DAWs look for them, which for a user is ~/.vst3 and ~/.lv2 (set the
# two cache variables for a system-wide install, e.g. /usr/local/lib/vst3).
include (GNUInstallDirs)

set (TRIVAK_VST3_INSTALL_DIR "" CACHE PATH "Where the VST3 bundle is installed (default: ~/.vst3 of whoever installs)")
set (TRIVAK_LV2_INSTALL_DIR "" CACHE PATH "Where the LV2 bundle is installed (default: ~/.lv2 of whoever installs)")

get_target_property (trivakStandalone TrivakII_Standalone JUCE_PLUGIN_ARTEFACT_FILE)
get_target_property (trivakVST3 TrivakII_VST3 JUCE_PLUGIN_ARTEFACT_FILE)
get_target_property (trivakLV2 TrivakII_LV2 JUCE_PLUGIN_ARTEFACT_FILE)

install (PROGRAMS "${trivakStandalone}" DESTINATION "${CMAKE_INSTALL_BINDIR}" RENAME trivak-ii COMPONENT app)
install (TARGETS trivak-render RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT app)
install (DIRECTORY "${CMAKE_SOURCE_DIR}/sounds/" DESTINATION "${CMAKE_INSTALL_DATADIR}/trivak-ii/sounds" COMPONENT app)
install (FILES "${CMAKE_SOURCE_DIR}/packaging/trivak-ii.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications" COMPONENT app)

if (EXISTS "${CMAKE_SOURCE_DIR}/packaging/trivak-ii.png")
    install (FILES "${CMAKE_SOURCE_DIR}/packaging/trivak-ii.png"
             DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps" COMPONENT app)
endif()

# The bundles' folders are decided when installing: an empty setting means
# the home folder of whoever installs.
foreach (format VST3 LV2)
    string (TOLOWER "${format}" hidden)
    set (bundle "${trivak${format}}")
    install (CODE "
        set (destination \"${TRIVAK_${format}_INSTALL_DIR}\")
        if (NOT destination)
            set (destination \"\$ENV{HOME}/.${hidden}\")
        endif()
        file (INSTALL DESTINATION \"\${destination}\" TYPE DIRECTORY FILES \"${bundle}\" USE_SOURCE_PERMISSIONS)
    " COMPONENT plugins)
endforeach()
