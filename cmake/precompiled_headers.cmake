# Most of a file's compile time goes into parsing the Qt and standard headers
# it includes, so every sizeable target parses the common ones once.
# Files still include what they use; the list below only speeds them up.
set(VEXA_PCH_CORE
  <QString> <QStringList> <QByteArray> <QFile> <QFileInfo> <QDir>
  <QImage> <QPainter> <QSize> <QRect>
  <algorithm> <array> <atomic> <cmath> <cstdint> <cstdio> <functional>
  <memory> <mutex> <optional> <string> <thread> <vector>)
set(VEXA_PCH_WIDGETS
  <QApplication> <QWidget> <QDialog> <QLabel> <QPushButton> <QCheckBox>
  <QComboBox> <QLineEdit> <QSpinBox> <QHBoxLayout> <QVBoxLayout> <QMouseEvent>)
set(VEXA_PCH_TESTS <gtest/gtest.h> <gmock/gmock.h>)

# vexa_precompile(TARGET [WIDGETS] [TESTS])
function(vexa_precompile target)
  cmake_parse_arguments(PCH "WIDGETS;TESTS" "" "" ${ARGN})
  set(headers ${VEXA_PCH_CORE})
  if(PCH_WIDGETS)
    list(APPEND headers ${VEXA_PCH_WIDGETS})
  endif()
  if(PCH_TESTS)
    list(APPEND headers ${VEXA_PCH_TESTS})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
