#include "definitions/Unit_Main_Definitions.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "shell/Unit_Main_Program.h"

#include <QApplication>
#include <QFont>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvanel"));
    QApplication::setOrganizationName(QStringLiteral("TarvanelSystemZelan"));
    // Windows without a caption of their own are titled with the program's Persian name.
    QApplication::setApplicationDisplayName(QStringLiteral("تاروانل"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QApplication::setFont(QFont(QStringLiteral("Noto Sans Arabic"), 10));

    pRegisterAdministrationForms();
    pRegisterDictionaryForms();
    pRegisterDefinitionForms();
    return fRunProgram(QApplication::arguments().mid(1));
}
