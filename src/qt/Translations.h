#pragma once
// Qt's own texts (standard buttons of message boxes, file dialogs and the
// other dialogs Qt provides) in Japanese, as the program's own texts are.
namespace zelk::qt {

// Installs Qt's Japanese translation (qtbase_ja.qm from Qt's translations
// folder) into the running application, once. False when the file is
// missing: Qt's texts stay English then.
bool InstallJapaneseTranslations();

}  // namespace zelk::qt
