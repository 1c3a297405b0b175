# Names, keywords and number words fold alike in every locale
# (test_zorbel_locale_folding.py): client processes under Turkish locales and
# the C locale, with driver's files and odbc.ini of their own; through the C
# client under each manager.
foreach(_manager unixODBC iODBC)
  e2e_pytest(NAME ${_manager}.client.LocaleFolding CLIENT ${_manager} LOCALES
             SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../test_zorbel_locale_folding.py)
endforeach()
# Without ANSIEncoding an application's ANSI text is in the code set of its
# locale, read when each connection is made: clients that set their locale under
# de_DE.ISO-8859-1, ja_JP.EUC-JP, C.UTF-8 and C get back and are read in their
# own bytes (test_zorbel_locale_text.py), through the C client under each manager.
foreach(_manager unixODBC iODBC)
  e2e_pytest(NAME ${_manager}.client.LocaleText CLIENT ${_manager} LOCALES
             SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../test_zorbel_locale_text.py)
endforeach()
