#include "shell/Unit_Main_PreviewHelp.h"

#include "data/Registry.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

TForm_Main_PreviewHelp::TForm_Main_PreviewHelp(QWidget *parent)
    : QDialog(parent), WebBrowser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("Form_Main_PreviewHelp"));
    setWindowTitle(QStringLiteral("شرکت تاروانل سيستم زلان"));
    setLayoutDirection(Qt::RightToLeft);
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    WebBrowser->setOpenExternalLinks(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(WebBrowser);
    resize(760, 560);
}

void TForm_Main_PreviewHelp::pRegister()
{
    Registry::pRegisterFormClass<TForm_Main_PreviewHelp>("TForm_Main_PreviewHelp");
    // The main forms loaded by name give the help viewer for this name, under its own caption.
    Registry::pRegisterFormClass<TForm_Main_PreviewHelp>("Main.Tbl_Codings");
}

void TForm_Main_PreviewHelp::ShowHelpFile(const QString &FileName)
{
    if (!QFileInfo::exists(FileName)) {
        WebBrowser->clear();
        return;
    }
    WebBrowser->setSource(QUrl::fromLocalFile(QFileInfo(FileName).absoluteFilePath()));
}
