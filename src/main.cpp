// ZELK/3D: the executable. Starts the Qt host and the splash window.
#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMessageBox::information(nullptr, QString::fromUtf8("ＺＥＬＫ／３Ｄ"),
                           QString::fromUtf8("ウィンドウは次の段階で組み込まれます。"));
  return 0;
}
