/*
 * Loads Qt's Japanese base catalogue into a translator that is a named child of the application,
 * the name marking it as already installed.
 */
#include "qt/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace zelk::qt {

bool InstallJapaneseTranslations() {
  auto* app = QCoreApplication::instance();
  if (!app) return false;
  // One translator for the application's life, owned by it.
  if (app->findChild<QTranslator*>(QStringLiteral("zelkQtJapanese"))) return true;
  auto* translator = new QTranslator(app);
  translator->setObjectName(QStringLiteral("zelkQtJapanese"));
  if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // Left as a child, the empty translator would be found by the next call, which would then
    // return true.
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  return true;
}

}  // namespace zelk::qt
