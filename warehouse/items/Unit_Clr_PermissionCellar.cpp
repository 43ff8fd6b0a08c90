#include "items/Unit_Clr_PermissionCellar.h"

#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/FieldBinder.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "items/Unit_Clr_PermissionCellarData.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolBar>
#include <QToolButton>

const QStringList &fCellarRightColumns()
{
    static const QStringList columns{QStringLiteral("ViewDocument"), QStringLiteral("InsertDocument"),
                                     QStringLiteral("ConfValue"),    QStringLiteral("NotConfValue"),
                                     QStringLiteral("Pricing"),      QStringLiteral("Del_Pricing"),
                                     QStringLiteral("Show_Pricing")};
    return columns;
}

TForm_Clr_PermissionCellar::TForm_Clr_PermissionCellar(QWidget *parent, const QString &table)
    : TForm_Clr_List({"Form_Clr_PermissionCellar", QStringLiteral("حقوق دسترسي انبار"), table, 1370, 1371,
                      1372, QStringLiteral("Rep_Clr_PermissionCellar")},
                     parent)
{
    MyEdit_CodeCellar = new TMyEdit(this);
    MyEdit_CodeCellar->setReadOnly(true);
    MyEdit_NameCellar = new TMyEdit(this);
    MyEdit_NameCellar->setReadOnly(true);
    ComboBox_User = new QComboBox(this);
    for (const IdName &user : fClrCellarRightUsers())
        ComboBox_User->addItem(user.name, user.key);
    auto *rights = new QGroupBox(QStringLiteral("تنظیمات دسترسی رسیدها و حواله ها"), this);
    auto *grid = new QGridLayout(rights);
    const QStringList captions{QStringLiteral("نمايش رسید ها و حواله ها"),
                               QStringLiteral("صدور رسید ها و حواله ها"),
                               QStringLiteral("تاييد تعدادي انبار"),
                               QStringLiteral("برگشت از تاييد تعدادي"),
                               QStringLiteral("قیمت گذاری"),
                               QStringLiteral("برگشت از قیمت گذاری"),
                               QStringLiteral("مشاهده قیمت گذاری")};
    for (int i = 0; i < captions.size(); ++i) {
        auto *box = new QCheckBox(captions[i], rights);
        CheckBox_Rights << box;
        grid->addWidget(box, i / 2, i % 2);
        vFields.bindSwitch(box, fCellarRightColumns()[i]);
    }
    CheckBox_All = new QCheckBox(QStringLiteral("همه"), rights);
    CheckBox_All->setToolTip(QStringLiteral("انتخاب/غیر انتخاب همه"));
    grid->addWidget(CheckBox_All, 3, 1);
    connect(CheckBox_All, &QCheckBox::clicked, this, [this](bool on) {
        for (QCheckBox *box : std::as_const(CheckBox_Rights))
            box->setChecked(on);
    });
    CheckBox_Active = new QCheckBox(QStringLiteral("فعال"), this);
    vFields.bindLookup(ComboBox_User, QStringLiteral("UserID"));
    vFields.bindSwitch(CheckBox_Active, QStringLiteral("Active"), true);
    vFieldsLayout->addRow(QStringLiteral("کد انبار :"), MyEdit_CodeCellar);
    vFieldsLayout->addRow(QStringLiteral("عنوان انبار :"), MyEdit_NameCellar);
    QToolButton *userButton = fPickButton(AclSelectUser, "AclSelectUser", QStringLiteral("لیست کاربران"),
                                          [this] { AclSelectUserExecute(); });
    auto *user = new QHBoxLayout;
    user->addWidget(ComboBox_User, 1);
    user->addWidget(userButton);
    vFieldsLayout->addRow(QStringLiteral("کاربر انبار:"), user);
    vFieldsLayout->addRow(rights);
    vFieldsLayout->addRow(QString(), CheckBox_Active);
    addEditControls({CheckBox_All});
    vToolBar->addAction(AclExit);
    // Printed with its key alone.
    vToolBar->removeAction(AclPrintPreview);
    addAction(AclPrintPreview);
    // The warehouses' own navigator, always on.
    auto *cellars = new QToolBar(this);
    AclCellarFirst = cellars->addAction(QStringLiteral("انبار اول"), this, [this] { pMoveCellar(1); });
    AclCellarBack = cellars->addAction(QStringLiteral("انبار قبل"), this,
                                       [this] { pMoveCellar(vCellars ? vCellars->recNo() - 1 : 0); });
    AclCellarNext = cellars->addAction(QStringLiteral("انبار بعد"), this,
                                       [this] { pMoveCellar(vCellars ? vCellars->recNo() + 1 : 0); });
    AclCellarLast = cellars->addAction(QStringLiteral("انبار آخر"), this, [this] {
        if (!vCellars) return;
        vCellars->fetchAll();
        pMoveCellar(vCellars->recordCount());
    });
    static_cast<QBoxLayout *>(layout())->insertWidget(1, cellars);
    connect(AclOk, &QAction::enabledChanged, AclSelectUser, &QAction::setEnabled);
    AclSelectUser->setEnabled(false);
    const SqlStatement rows = fClrCellarRightRows(table, 0);
    pOpenList(rows.sql, rows.values);
    pAddGrid({{QStringLiteral("UserName"), QStringLiteral("نام کاربر")}});
    resize(640, 560);
}

void TForm_Clr_PermissionCellar::CADO_PermissionCellar(int rnCellar, const QString &code, const QString &name)
{
    vRNCellar = rnCellar;
    MyEdit_CodeCellar->setText(code);
    MyEdit_NameCellar->setText(name);
    const SqlStatement rows = fClrCellarRightRows(vSpec.table, rnCellar);
    ADO_List->setSql(rows.sql, rows.values);
    ADO_List->close();
    ADO_List->open();
    AclSearchExecute();
}

void TForm_Clr_PermissionCellar::AclFetchExecute()
{
    TForm_Clr_List::AclFetchExecute();
    CheckBox_All->setChecked(false);
}

void TForm_Clr_PermissionCellar::AclClearExecute()
{
    // «همه» says nothing of a row shown or cleared: it only sets the seven rights when clicked.
    TForm_Clr_List::AclClearExecute();
    CheckBox_All->setChecked(false);
}

bool TForm_Clr_PermissionCellar::fErrorInsert()
{
    const int user = FieldBinder::fLookupKey(ComboBox_User).toInt();
    if (ComboBox_User->findData(user) < 0) {
        pMsgInvalid(QStringLiteral("نام کاربر"));
    } else if (fClrCellarRightHeld(vSpec.table, vRNCellar, user, vNew ? 0 : fRecNo())) {
        pMsgDuplicate(QStringLiteral("نام کاربر"));
    } else {
        return false;
    }
    fSetFocus(ComboBox_User);
    return true;
}

void TForm_Clr_PermissionCellar::pNewRow(DataSet &row)
{
    TForm_Clr_List::pNewRow(row);
    row.setValue(QStringLiteral("RNCellar"), vRNCellar);
}

void TForm_Clr_PermissionCellar::pManageForm(DataSet *cellars)
{
    vCellars = cellars;
    if (!vCellars || vCellars->isEmpty()) return;
    pMoveCellar(vCellars->recNo());
}

void TForm_Clr_PermissionCellar::pMoveCellar(int recNo)
{
    if (!vCellars || vCellars->isEmpty()) return;
    if (recNo > vCellars->recordCount()) vCellars->fetchAll();
    vCellars->setRecNo(qBound(1, recNo, vCellars->recordCount()));
    if (fEditing()) AclUndoExecute();
    CADO_PermissionCellar(vCellars->value(QStringLiteral("RecNo")).toInt(),
                          vCellars->asString(QStringLiteral("CodeCellar")),
                          vCellars->asString(QStringLiteral("NameCellar")));
}

void TForm_Clr_PermissionCellar::pConfUserList(TForm_MultiList &list) const
{
    const SqlStatement unlisted = fClrUnlistedUsersCondition(vSpec.table, vRNCellar);
    list.FormInit(QStringLiteral("Tbl_Main_DefineUser"), QStringLiteral("لیست کاربران"), QString(), QString(),
                  QStringLiteral("UserName"), QStringLiteral("نام کاربر"), unlisted.sql, unlisted.values,
                  false);
}

void TForm_Clr_PermissionCellar::AclSelectUserExecute()
{
    TForm_MultiList list(this);
    if (fPickRow(list, [&] { pConfUserList(list); }))
        FieldBinder::pSetLookupKey(ComboBox_User, list.ADO_MultiList->value(QStringLiteral("UserID")));
}
