#include "specials/Unit_Clr_DefaultSpecialValue.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "specials/Unit_Clr_NewDefineSpecialData.h"

#include <QAction>
#include <QFormLayout>
#include <QKeyEvent>
#include <QToolBar>

TForm_Clr_DefaultSpecialValue::TForm_Clr_DefaultSpecialValue(QWidget *parent)
    : TForm_Clr_List({"Form_Clr_DefaultSpecialValue", QStringLiteral("لیست مقادیر پیش فرض ویژگی"),
                      QStringLiteral("Tbl_DefaultValueSpecial"), 0, 0, 0, QString(), false},
                     parent)
{
    vKeyTable.clear();
    vKeyFields = {QStringLiteral("AutoNumber")};
    MyEdit_SpecialValue = new TMyEdit(this);
    MyEdit_SpecialValue->setMaxLength(500);
    MyEdit_CodeSpecial = new TMyEdit(this);
    MyEdit_CodeSpecial->SetEditMode(edDigit);
    vFieldsLayout->addRow(QStringLiteral("مقدار ویژگی:"), MyEdit_SpecialValue);
    vFieldsLayout->addRow(QStringLiteral("کد ویژگی:"), MyEdit_CodeSpecial);
    vFields.bindText(MyEdit_SpecialValue, QStringLiteral("SpecialValue"));
    vFields.bindText(MyEdit_CodeSpecial, QStringLiteral("CodeSpecial"));
    AclSelect = fAddAction(
        "AclSelect", QStringLiteral("انتخاب"), [this] { AclSelectExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_S));
    vToolBar->addAction(AclSelect);
    vToolBar->addAction(AclExit);
    const SqlStatement none = fClrSpecialValueRows(0, 0);
    pOpenList(none.sql, none.values);
    ADO_List->setUniqueTable(QStringLiteral("Clr.Tbl_DefaultValueSpecial"));
    pAddGrid({{QStringLiteral("CodeSpecial"), QStringLiteral("کد ویژگی")},
              {QStringLiteral("SpecialValue"), QStringLiteral("مقدار ویژگی")}});
    MyDBGrid_List->setToolTip(QStringLiteral("انتخاب: Enter"));
    connect(MyDBGrid_List, &QAbstractItemView::doubleClicked, this, [this] {
        if (AclSelect->isVisible()) AclSelectExecute();
    });
    MyDBGrid_List->installEventFilter(this);
}

void TForm_Clr_DefaultSpecialValue::pManage(int rnSpecial, int rnGroup)
{
    vRNSpecial = rnSpecial;
    vRNGroup = rnGroup;
}

void TForm_Clr_DefaultSpecialValue::pMaintenanceOnly()
{
    AclSelect->setVisible(false);
}

void TForm_Clr_DefaultSpecialValue::showEvent(QShowEvent *event)
{
    ClrSpecialAttachment attachment;
    if (fClrSpecialAttachment(vRNGroup, vRNSpecial, &attachment)) {
        vCodeLenght = attachment.codeLength;
        vCoding = attachment.coding;
        setWindowTitle(QStringLiteral("لیست مقادیر پیشفرض ویژگی: \"%1\" ").arg(attachment.name));
    }
    MyEdit_CodeSpecial->setMaxLength(vCodeLenght > 0 ? vCodeLenght : 200);
    const SqlStatement values = fClrSpecialValueRows(vRNSpecial, vRNGroup);
    ADO_List->setSql(values.sql, values.values);
    ADO_List->open();
    // After the read: the grid lays its columns out again for the rows read.
    MyDBGrid_List->setColumnHidden(0, !vCoding);
    vSpecialValue.clear();
    TForm_Clr_List::showEvent(event);
}

void TForm_Clr_DefaultSpecialValue::AclSearchExecute()
{
    TForm_Clr_List::AclSearchExecute();
    MyEdit_CodeSpecial->setReadOnly(true);
}

void TForm_Clr_DefaultSpecialValue::AclNewExecute()
{
    TForm_Clr_List::AclNewExecute();
    if (!fEditing()) return;
    MyEdit_CodeSpecial->setReadOnly(EnaDisSpecialCode);
    fSetFocus(vCoding && !EnaDisSpecialCode ? static_cast<QWidget *>(MyEdit_CodeSpecial)
                                            : MyEdit_SpecialValue);
}

void TForm_Clr_DefaultSpecialValue::AclEditExecute()
{
    TForm_Clr_List::AclEditExecute();
    if (!fEditing()) return;
    MyEdit_CodeSpecial->setReadOnly(EnaDisSpecialCode);
    fSetFocus(MyEdit_SpecialValue);
}

bool TForm_Clr_DefaultSpecialValue::fTaken(const QString &column, const QString &value) const
{
    const int own = vNew || ADO_List->isEmpty() ? 0 : ADO_List->value(QStringLiteral("AutoNumber")).toInt();
    return fClrSpecialValueHeld(vRNSpecial, vRNGroup, column == QLatin1String("CodeSpecial"), value, own);
}

bool TForm_Clr_DefaultSpecialValue::fErrorValue()
{
    const QString code = MyEdit_CodeSpecial->text().trimmed();
    const QString value = MyEdit_SpecialValue->text().trimmed();
    QString error;
    if (vCoding && code.size() > vCodeLenght)
        error = QStringLiteral("کد ویژگی باید  %1  رقمی باشد").arg(vCodeLenght);
    else if (vCoding && !code.isEmpty() && fTaken(QStringLiteral("CodeSpecial"), code))
        error = QStringLiteral("کد ویژگی  تکراری است");
    else if (!value.isEmpty() && fTaken(QStringLiteral("SpecialValue"), value))
        error = QStringLiteral("مقدار وارد شده تکراری است");
    if (error.isEmpty()) return false;
    pMsgError(error);
    fSetFocus(MyEdit_CodeSpecial);
    return true;
}

void TForm_Clr_DefaultSpecialValue::pSave()
{
    // A value a document or an item added becomes a list value when it is changed here.
    const QString value = MyEdit_SpecialValue->text(), code = MyEdit_CodeSpecial->text().trimmed();
    if (vNew) {
        vSavedKey = fClrInsertSpecialValue(vRNSpecial, vRNGroup, value, code);
    } else {
        vSavedKey = ADO_List->value(QStringLiteral("AutoNumber")).toInt();
        pClrUpdateSpecialValue(vSavedKey, value, code);
    }
}

QVariantList TForm_Clr_DefaultSpecialValue::fSavedKey() const
{
    return {vSavedKey};
}

void TForm_Clr_DefaultSpecialValue::AclSelectExecute()
{
    if (!AclSelect->isVisible() || fEditing()) return;
    vSpecialValue = MyEdit_SpecialValue->text();
    close();
}

bool TForm_Clr_DefaultSpecialValue::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MyDBGrid_List && event->type() == QEvent::KeyPress && AclSelect->isVisible() &&
        !fEditing()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            AclSelectExecute();
            return true;
        }
    }
    return TForm_Clr_List::eventFilter(watched, event);
}
