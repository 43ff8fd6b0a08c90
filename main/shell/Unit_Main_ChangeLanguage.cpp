#include "shell/Unit_Main_ChangeLanguage.h"

#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Platform.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_DM_Main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
const QString OriginalLanguageKey = QStringLiteral("OriginalLanguage");
const QString SaveOriginalLanguageKey = QStringLiteral("SaveOriginalLanguage");
} // namespace

TForm_Main_ChangeLanguage::TForm_Main_ChangeLanguage(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Main_ChangeLanguage"));
    setWindowTitle(QStringLiteral("Language"));
    DBLookupComboBox_Language = new QComboBox(this);
    CheckBox_SetAsDefault = new QCheckBox(QStringLiteral("Set As Default"), this);
    Button_Ok = new QPushButton(QStringLiteral("تایید"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(CheckBox_SetAsDefault);
    buttons->addStretch();
    buttons->addWidget(Button_Ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBLookupComboBox_Language);
    layout->addLayout(buttons);
    resize(320, 110);

    DataSet &languages = DM_Main().ADO_Systemlanguage;
    DM_Main().CADO_Systemlanguage();
    for (int row = 0; row < languages.recordCount(); ++row)
        DBLookupComboBox_Language->addItem(languages.valueAt(row, QStringLiteral("languageName")).toString(),
                                           languages.valueAt(row, QStringLiteral("Recno")));
    // The remembered language and switch; a switch that cannot be read is ticked and written back.
    const QVariant remembered = UserDefaultsSettings().value(OriginalLanguageKey);
    const int index = DBLookupComboBox_Language->findData(remembered.toInt());
    DBLookupComboBox_Language->setCurrentIndex(remembered.isValid() && index >= 0 ? index : 0);
    CheckBox_SetAsDefault->setChecked(fUserDefaultSwitch(SaveOriginalLanguageKey));
    pPick(DBLookupComboBox_Language->currentIndex());

    connect(DBLookupComboBox_Language, &QComboBox::currentIndexChanged, this, [this](int i) { pPick(i); });
    connect(Button_Ok, &QPushButton::clicked, this, [this] { pOk(); });
    connect(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, this, [this] { pOk(); });
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            [] { pShowHelp(QStringLiteral("196557073"), QStringLiteral("Main")); });
}

void TForm_Main_ChangeLanguage::pRegister()
{
    Registry::pRegisterFormClass<TForm_Main_ChangeLanguage>("TForm_Main_ChangeLanguage");
}

// A picked language applies at once: the log-in takes the language list's current row.
void TForm_Main_ChangeLanguage::pPick(int index)
{
    if (index < 0) return;
    const QVariant recNo = DBLookupComboBox_Language->itemData(index);
    DM_Main().ADO_Systemlanguage.locate({QStringLiteral("Recno")}, {recNo});
    Session.UiLanguageNo = recNo.toInt();
}

void TForm_Main_ChangeLanguage::pOk()
{
    pPick(DBLookupComboBox_Language->currentIndex());
    UserDefaultsSettings settings;
    settings.setValue(OriginalLanguageKey, Session.UiLanguageNo);
    settings.setValue(SaveOriginalLanguageKey, CheckBox_SetAsDefault->isChecked());
    pBalloonChanged(QStringLiteral("language"));
    accept();
}
