# Precompiled headers: the standard, Qt and GoogleTest headers that nearly every file includes are
# parsed once instead of once per file, which is most of the build's time.
# MOXU_PRECOMPILED_HEADERS=OFF builds without them (each file must still include what it uses).
option(MOXU_PRECOMPILED_HEADERS "Precompile the common standard, Qt and GoogleTest headers" ON)

set(MOXU_PCH_STANDARD
  <algorithm> <cstdint> <filesystem> <fstream> <functional> <map> <memory> <optional> <set>
  <sstream> <stdexcept> <string> <string_view> <vector>)
set(MOXU_PCH_QT_WIDGETS
  <QApplication> <QCheckBox> <QComboBox> <QDate> <QDialog> <QGridLayout> <QHBoxLayout> <QHeaderView>
  <QKeyEvent> <QLabel> <QLineEdit> <QPushButton> <QString> <QTableView> <QTimer> <QVBoxLayout> <QWidget>)

# One precompiled header per kind, built once in a holder target and reused by every target of
# that kind: a header per target cost each test program half a minute of compiling and about
# 200 MB on disk. GCC takes the reused header only where the flags agree; where they do not it
# parses the headers as usual, so a mismatch costs time, never correctness.
# kind: WIDGETS (standard and Qt widgets headers), TEST (those and GoogleTest)
function(moxu_precompile target kind)
  if(NOT MOXU_PRECOMPILED_HEADERS OR NOT TARGET ${target})
    return()
  endif()
  string(TOLOWER "moxu_pch_${kind}" holder)
  if(NOT TARGET ${holder})
    add_library(${holder} OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch_holder.cpp)
    set(headers ${MOXU_PCH_STANDARD} ${MOXU_PCH_QT_WIDGETS})
    target_link_libraries(${holder} PRIVATE Qt6::Widgets)
    if(kind STREQUAL "TEST")
      list(APPEND headers <gtest/gtest.h>)
      target_link_libraries(${holder} PRIVATE GTest::gtest)
      # The test programs' options (tests/CMakeLists.txt): GCC uses the header only where they agree.
      target_compile_options(${holder} PRIVATE -Wno-dangling-else ${MOXU_TEST_COMPILE_OPTIONS})
    endif()
    target_precompile_headers(${holder} PRIVATE ${headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${holder})
endfunction()
