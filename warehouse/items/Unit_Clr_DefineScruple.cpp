#include "items/Unit_Clr_DefineScruple.h"

#include "Unit_DM_Cellar.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "items/Unit_Clr_DefineScrupleData.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QToolBar>

TForm_Clr_DefineScruple::TForm_Clr_DefineScruple(QWidget *parent)
    : TForm_Clr_List({"Form_Clr_DefineScruple", QStringLiteral("معرفي واحد سنجش"),
                      QStringLiteral("Tbl_Clr_DefineScruple"), 1028, 1029, 1030,
                      QStringLiteral("Rep_Clr_DefineScruple")},
                     parent)
{
    MyEdit_NameScruple = new TMyEdit(this);
    MyEdit_NameScruple->setMaxLength(50);
    MyEdit_LatinNameScruple = new TMyEdit(this);
    MyEdit_LatinNameScruple->setMaxLength(50);
    ComboBox_Measure = new QComboBox(this);
    for (int measure = 0; measure < 5; ++measure)
        ComboBox_Measure->addItem(fMeasureCaption(measure));
    vFieldsLayout->addRow(QStringLiteral("عنـــــوان :"), MyEdit_NameScruple);
    vFieldsLayout->addRow(QStringLiteral("عنوان لاتين :"), MyEdit_LatinNameScruple);
    vFieldsLayout->addRow(QStringLiteral("مقيـــاس :"), ComboBox_Measure);
    vFields.bindText(MyEdit_NameScruple, QStringLiteral("NameScruple"));
    vFields.bindText(MyEdit_LatinNameScruple, QStringLiteral("LatinNameScruple"));
    vFields.bindList(ComboBox_Measure, QStringLiteral("IndexMeasure"), 0, 0);
    AclDefaultValue = fAddAction("AclDefaultValue", QStringLiteral("واحد سنجش پيش فرض"),
                                 [this] { AclDefaultValueExecute(); });
    vToolBar->addAction(AclDefaultValue);
    vToolBar->addAction(AclExit);
    pAddExchangeActions(QStringLiteral("DefineScruple"));
    const SqlStatement rows = fClrScrupleRows();
    pOpenList(rows.sql, rows.values);
    pAddGrid({{QStringLiteral("RecNo"), QStringLiteral("کد")},
              {QStringLiteral("NameScruple"), QStringLiteral("عنوان")},
              {QStringLiteral("LatinNameScruple"), QStringLiteral("عنوان لاتين")},
              {QStringLiteral("Measure"), QStringLiteral("مقياس")}});
    connect(AclNew, &QAction::enabledChanged, AclDefaultValue, &QAction::setEnabled);
}

bool TForm_Clr_DefineScruple::fErrorChange(const QString &word, bool show)
{
    const bool used = fClrScrupleInUse(fRecNo());
    if (used && show) pMsgNotAllowed(word);
    return used;
}

void TForm_Clr_DefineScruple::AclEditExecute()
{
    const bool locked = !ADO_List->isEmpty() && fErrorChange(QStringLiteral("ويرايش"), false);
    TForm_Clr_List::AclEditExecute();
    if (!fEditing()) return;
    // A unit in use takes only a new Latin title.
    MyEdit_NameScruple->setReadOnly(locked);
    ComboBox_Measure->setEnabled(!locked);
    if (locked) fSetFocus(MyEdit_LatinNameScruple);
}

bool TForm_Clr_DefineScruple::fErrorInsert()
{
    const QString name = MyEdit_NameScruple->text().trimmed();
    if (name.isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان"));
    } else if (fClrScrupleNameHeld(name, vNew ? 0 : fRecNo())) {
        pMsgDuplicate(QStringLiteral("عنوان"));
    } else {
        MyEdit_NameScruple->setText(name);
        return false;
    }
    fSetFocus(MyEdit_NameScruple);
    return true;
}

bool TForm_Clr_DefineScruple::fInUse()
{
    return fErrorChange(QStringLiteral("حذف"), true);
}

void TForm_Clr_DefineScruple::AclDefaultValueExecute()
{
    if (fAccessDenied(QStringLiteral("ايجاد"), 1028, 0, true)) return;
    if (fClrHasScruples()) return;
    if (fMsgYesNo(QStringLiteral("آیا مقادیر پیش فرض معرفی شود؟")) != mrYes) return;
    // All the default units, or none.
    if (!fInTransaction([] { pClrDefaultScruples(); })) return;
    pReadList();
    AclSearchExecute();
}
