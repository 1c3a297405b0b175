# Names, keywords and number words fold alike in every locale
# (test_zorbel_locale_folding.py): client processes under Turkish locales and
# the C locale, with driver's files and odbc.ini of their own; through the C
# client under each manager.
foreach(_manager unixODBC iODBC)
  e2e_pytest(NAME ${_manager}.client.LocaleFolding CLIENT ${_manager} LOCALES
             SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../test_zorbel_locale_folding.py)
endforeach()
