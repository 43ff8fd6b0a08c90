#include "weighbridge/Unit_Clr_DefineBascule.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "weighbridge/Unit_Clr_BasculePort.h"
#include "weighbridge/Unit_Clr_DefineBasculeData.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

TForm_Clr_DefineBascule::TForm_Clr_DefineBascule(QWidget *parent)
    : TForm_Clr_List({"Form_Clr_DefineBascule", QStringLiteral("معرفي باسکول"),
                      QStringLiteral("Clr.Tbl_DefineBascule"), 1327, 1328, 1329, QString(), false},
                     parent)
{
    vKeySchema = QStringLiteral("Clr");
    vKeyTable = QStringLiteral("Tbl_DefineBascule");
    MyEdit_BasculeName = new TMyEdit(this);
    MyEdit_BasculeName->setMaxLength(50);
    ComboBox_Type = new QComboBox(this);
    ComboBox_Type->addItems({QStringLiteral("سایر"), QStringLiteral("سپاهان توزین")});
    ComboBox_Port = new QComboBox(this);
    // A device the system does not list (a USB adapter's path) can be typed.
    ComboBox_Port->setEditable(true);
    ComboBox_Port->setInsertPolicy(QComboBox::NoInsert);
    ComboBox_Unit = new QComboBox(this);
    ComboBox_Unit->addItems({QStringLiteral("کيلوگرم"), QStringLiteral("تن")});
    CheckBox_Active = new QCheckBox(QStringLiteral("فعال"), this);
    Button_Setting = new QPushButton(QStringLiteral("تنظیمات"), this);
    vFieldsLayout->addRow(QStringLiteral("عنوان :"), MyEdit_BasculeName);
    vFieldsLayout->addRow(QStringLiteral("نوع باسکول :"), ComboBox_Type);
    vFieldsLayout->addRow(QStringLiteral("پورت :"), ComboBox_Port);
    vFieldsLayout->addRow(QStringLiteral("واحد باسکول :"), ComboBox_Unit);
    vFieldsLayout->addRow(CheckBox_Active, Button_Setting);

    Panel_Setting = new QGroupBox(this);
    auto *settings = new QFormLayout(Panel_Setting);
    const auto list = [&](const QStringList &items, const QString &caption) {
        auto *box = new QComboBox(Panel_Setting);
        box->addItems(items);
        settings->addRow(caption, box);
        return box;
    };
    ComboBox_BaudRate = list(BasculePort::fBaudRates(), QStringLiteral("Baud rate:"));
    ComboBox_DataBits = list(BasculePort::fDataBits(), QStringLiteral("Data bits:"));
    ComboBox_StopBits = list(BasculePort::fStopBits(), QStringLiteral("Stop bits:"));
    ComboBox_Parity = list(BasculePort::fParities(), QStringLiteral("Parity:"));
    auto *hide = new QPushButton(QStringLiteral("تایید"), Panel_Setting);
    settings->addRow(hide);
    vFieldsLayout->addRow(Panel_Setting);
    Panel_Setting->hide();
    connect(Button_Setting, &QPushButton::clicked, Panel_Setting, &QWidget::show);
    connect(hide, &QPushButton::clicked, Panel_Setting, &QWidget::hide);

    vFields.bindText(MyEdit_BasculeName, QStringLiteral("BasculeName"));
    vFields.bindList(ComboBox_Type, QStringLiteral("IndexType"), 1, -1);
    vFields.bindText(ComboBox_Port->lineEdit(), QStringLiteral("PortName"));
    vFields.bindList(ComboBox_Unit, QStringLiteral("IndexUnit"), 1, 0);
    vFields.bindSwitch(CheckBox_Active, QStringLiteral("IsActive"), true);
    vFields.bindList(ComboBox_BaudRate, QStringLiteral("BaudRate"), 0, 0);
    vFields.bindList(ComboBox_DataBits, QStringLiteral("DataBits"), 0, 0);
    vFields.bindList(ComboBox_StopBits, QStringLiteral("StopBits"), 0, 0);
    vFields.bindList(ComboBox_Parity, QStringLiteral("Parity"), 0, 0);
    vToolBar->addAction(AclExit);
    // Ctrl+G back to the list from the fields.
    fAddAction(
        "AclKeySetFocusGrid", QStringLiteral("جدول"),
        [this] {
            if (MyDBGrid_List->isEnabled()) MyDBGrid_List->setFocus();
        },
        QKeySequence(Qt::CTRL | Qt::Key_G));
    const SqlStatement bascules = fClrBasculeRows();
    pOpenList(bascules.sql, bascules.values);
    pAddGrid({{QStringLiteral("BasculeName"), QStringLiteral("عنوان")},
              {QStringLiteral("Type"), QStringLiteral("نوع باسکول")},
              {QStringLiteral("PortName"), QStringLiteral("پورت")},
              {QStringLiteral("Active"), QStringLiteral("وضعيت")}});
    addEditControls({ComboBox_Port, Button_Setting});
}

void TForm_Clr_DefineBascule::showEvent(QShowEvent *event)
{
    // The system's serial devices as they are now, after the fixed names.
    const QString port = ComboBox_Port->currentText();
    ComboBox_Port->clear();
    ComboBox_Port->addItems(BasculePort::fPortNames());
    ComboBox_Port->setEditText(port);
    TForm_Clr_List::showEvent(event);
}

bool TForm_Clr_DefineBascule::fErrorInsert()
{
    const QString name = MyEdit_BasculeName->text().trimmed();
    if (name.isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان"));
        fSetFocus(MyEdit_BasculeName);
    } else if (ComboBox_Type->currentIndex() < 0) {
        pMsgSelect(QStringLiteral("نوع باسکول"));
        fSetFocus(ComboBox_Type);
    } else if (ComboBox_Port->currentText().trimmed().isEmpty()) {
        pMsgSelect(QStringLiteral("پورت"));
        fSetFocus(ComboBox_Port);
    } else if (fClrBasculeNameHeld(name, vNew ? 0 : fRecNo())) {
        pMsgDuplicate(QStringLiteral("عنوان"));
        fSetFocus(MyEdit_BasculeName);
    } else {
        MyEdit_BasculeName->setText(name);
        ComboBox_Port->setEditText(ComboBox_Port->currentText().trimmed());
        return false;
    }
    return true;
}

void TForm_Clr_DefineBascule::pDone(Verb verb)
{
    Q_UNUSED(verb)
    Panel_Setting->hide();
}
