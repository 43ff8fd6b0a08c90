# Build habits shared by every module: warnings, ccache, precompiled headers.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # BASEDIR + NOHASHDIR let a fresh clone in another folder hit the same cache (the test programs lose
  # Qt Test's absolute-folder definitions for the same reason, in CMakeLists.txt); the sloppiness is what
  # ccache needs to cache compilations that use a PCH.
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
      CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CCACHE_PROGRAM})
  add_compile_options(-fpch-preprocess)
endif()

# Unity builds: every library and program compiles its units in batches, one compiler run per batch,
# which makes a cold build (run.sh's first start, CI on a fresh clone) a fraction of the unit-by-unit
# cost; a change to one unit recompiles its batch. The units of one target share a batch's namespace, so
# the file-local helpers of a target's units (anonymous namespace, static) need names no other unit of
# the target uses. -DTARVANEL_UNITY_BUILD=OFF compiles unit by unit.
option(TARVANEL_UNITY_BUILD "Compile each target's units in batches" ON)
set(TARVANEL_UNITY_BATCH_SIZE 8 CACHE STRING "Units per batch of a unity build")
set(CMAKE_UNITY_BUILD ${TARVANEL_UNITY_BUILD})
set(CMAKE_UNITY_BUILD_BATCH_SIZE ${TARVANEL_UNITY_BATCH_SIZE})

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
# Debug information is line tables only (-g1): a backtrace names each frame's function, file and line, a
# debugger shows no variables. Full information (-g) costs a tenth more of an optimised unit's compile time
# and doubles its object (warehouse's second batch: 12.6 against 11.3 CPU s, 7.5 against 3.8 MB).
add_compile_options($<$<CONFIG:RelWithDebInfo>:-g1>)
if(TARVANEL_SANITIZE)
  # Any finding ends the test program, so ctest reports it as a failure.
  # Use-after-scope (GCC's default under ASan, named so it stays) catches a value read through a reference
  # to a temporary that is gone, such as a string builder kept past its full expression.
  add_compile_options(-fsanitize=address,undefined -fsanitize-address-use-after-scope -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
add_compile_definitions(QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)

# The specific Qt headers nearly every unit uses; the umbrella headers are slower than none.
set(TARVANEL_PCH_HEADERS
  <QString> <QStringList> <QVariant> <QList> <QHash> <QMap> <QDateTime> <QObject> <QPointer>
  <QSqlDatabase> <QSqlQuery> <QSqlRecord> <QSqlError> <QSqlField>
  <QWidget> <QDialog> <QLabel> <QLineEdit> <QPushButton> <QComboBox> <QCheckBox>
  <QHBoxLayout> <QVBoxLayout> <QGridLayout> <QFormLayout> <QTableView> <QHeaderView>
  <QAction> <QKeyEvent> <QApplication>
  <functional> <memory> <optional> <vector>)

# The test build (test.sh) makes each module a shared library, and a program is not relinked when only a
# library it loads changed: a change inside a module's .cpp then relinks that one library, not every test
# program over it. run.sh's build keeps one static library per module. Both are RelWithDebInfo and every
# object is position-independent (shared libraries need it, the payroll's calculation library goes into
# the database's extension), so the two builds compile the same objects and share ccache's entries.
option(TARVANEL_SHARED_LIBS "Build each module as a shared library" OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
if(TARVANEL_SHARED_LIBS)
  set(TARVANEL_LIBRARY_TYPE SHARED)
  set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
  set(CMAKE_WINDOWS_EXPORT_ALL_SYMBOLS ON)
else()
  set(TARVANEL_LIBRARY_TYPE STATIC)
endif()

# tarvanel_module(<name> SOURCES ... [LIBS ...]): one library per module folder.
function(tarvanel_module name)
  cmake_parse_arguments(M "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} ${TARVANEL_LIBRARY_TYPE} ${M_SOURCES})
  # No <name>_EXPORTS definition: the shared and the static build's objects stay the same to ccache.
  set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "")
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${M_LIBS})
  target_precompile_headers(${name} PRIVATE ${TARVANEL_PCH_HEADERS})
endfunction()

# tarvanel_calc_library(<name> SOURCES ... [LIBS ...]): a pure calculation that links Qt Core alone, so the
# database's extension is built from the same objects as the program: always static (and, as every object,
# position-independent), and without the shared precompiled header, which names Widgets and Sql headers.
# A unit that includes more than Qt Core does not compile here.
function(tarvanel_calc_library name)
  cmake_parse_arguments(M "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${M_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC Qt6::Core ${M_LIBS})
endfunction()
