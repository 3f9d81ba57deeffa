# Precompiled headers: the standard, Qt and GoogleTest headers that nearly every file includes are
# parsed once per target instead of once per file, which is most of the build's time.
# MOXU_PRECOMPILED_HEADERS=OFF builds without them (each file must still include what it uses).
option(MOXU_PRECOMPILED_HEADERS "Precompile the common standard, Qt and GoogleTest headers" ON)

set(MOXU_PCH_STANDARD
  <algorithm> <cstdint> <filesystem> <fstream> <functional> <map> <memory> <optional> <set>
  <sstream> <stdexcept> <string> <string_view> <vector>)
set(MOXU_PCH_QT_WIDGETS
  <QApplication> <QCheckBox> <QComboBox> <QDate> <QDialog> <QGridLayout> <QHBoxLayout> <QHeaderView>
  <QKeyEvent> <QLabel> <QLineEdit> <QPushButton> <QString> <QTableView> <QTimer> <QVBoxLayout> <QWidget>)

# kind: STANDARD (no Qt), WIDGETS (Qt widgets), TEST (Qt widgets and GoogleTest)
function(moxu_precompile target kind)
  if(NOT MOXU_PRECOMPILED_HEADERS OR NOT TARGET ${target})
    return()
  endif()
  set(headers ${MOXU_PCH_STANDARD})
  if(kind STREQUAL "WIDGETS" OR kind STREQUAL "TEST")
    list(APPEND headers ${MOXU_PCH_QT_WIDGETS})
  endif()
  if(kind STREQUAL "TEST")
    list(APPEND headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
