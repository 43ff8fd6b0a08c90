#include "items/Unit_Clr_DefineCellarKind.h"
#include "Unit_Clr_Settings.h"

#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QRegularExpressionValidator>
#include <QToolBar>

QString fAssetKindCode()
{
    const QString code = fSqlValue(
        QStringLiteral("SELECT CodeKind FROM Tbl_Clr_DefineCellarKind WHERE Company = ? AND IsAsset = 1"),
        {Session.CompanyCode});
    return code.isEmpty() ? QStringLiteral("0") : code;
}

TForm_Clr_DefineCellarKind::TForm_Clr_DefineCellarKind(QWidget *parent)
    : TForm_Clr_List({"Form_Clr_DefineCellarKind", QStringLiteral("معرفي انواع موجودي"),
                      QStringLiteral("Tbl_Clr_DefineCellarKind"), 1019, 1020, 1021,
                      QStringLiteral("Rep_Clr_DefineCellarKind")},
                     parent)
{
    vInUseBlocksEdit = true;
    MyEdit_CodeKind = new TMyEdit(this);
    MyEdit_CodeKind->setMaxLength(qBound(1, ClrSession.ClrLenKind, 2));
    MyEdit_CodeKind->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), MyEdit_CodeKind));
    MyEdit_NameKind = new TMyEdit(this);
    MyEdit_NameKind->setMaxLength(50);
    CheckBox_IsAsset = new QCheckBox(QStringLiteral("نوع دارايي ثابت"), this);
    vFieldsLayout->addRow(QStringLiteral("کد :"), MyEdit_CodeKind);
    vFieldsLayout->addRow(QStringLiteral("عنوان :"), MyEdit_NameKind);
    vFieldsLayout->addRow(QString(), CheckBox_IsAsset);
    vFields.bindText(MyEdit_CodeKind, QStringLiteral("CodeKind"));
    vFields.bindText(MyEdit_NameKind, QStringLiteral("NameKind"));
    vFields.bindSwitch(CheckBox_IsAsset, QStringLiteral("IsAsset"));
    AclDefaultValue = fAddAction("AclDefaultValue", QStringLiteral("انواع انبار پيش فرض"),
                                 [this] { AclDefaultValueExecute(); });
    AclCellar = fAddAction(
        "AclCellar", QStringLiteral("انبار"), [this] { AclCellarExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_I));
    vToolBar->addActions({AclDefaultValue, AclCellar, AclExit});
    pAddExchangeActions(QStringLiteral("DefineCellarKind"));
    pOpenList(QStringLiteral("SELECT * FROM Tbl_Clr_DefineCellarKind WHERE Company = ? ORDER BY RecNo"),
              {Session.CompanyCode});
    pAddGrid({{QStringLiteral("CodeKind"), QStringLiteral("کد")},
              {QStringLiteral("NameKind"), QStringLiteral("عنوان")}});
    connect(AclNew, &QAction::enabledChanged, AclDefaultValue, &QAction::setEnabled);
    connect(AclEdit, &QAction::enabledChanged, AclCellar, &QAction::setEnabled);
}

TForm_Clr_DefineCellarKind::~TForm_Clr_DefineCellarKind()
{
    // The fixed-asset kind may have changed.
    ClrSession.AssetKindCode = fAssetKindCode();
}

bool TForm_Clr_DefineCellarKind::fErrorChange()
{
    const QString code = ADO_List->asString(QStringLiteral("CodeKind"));
    const QVariantList values{Session.CompanyCode, code, code};
    const struct
    {
        const char *sql;
        const char *message;
    } checks[] = {
        {"SELECT 1 FROM Tbl_Clr_DefineCellar WHERE Company = ? AND left(CodeCellar, length(?)) = ? LIMIT 1",
         "انبار با نوع انتخابی تعریف شده است."},
        {"SELECT 1 FROM Tbl_Clr_DefineObject WHERE Company = ? AND left(CodeObject, length(?)) = ? LIMIT 1",
         "کالایی با نوع انتخابی تعریف شده است."},
        {"SELECT 1 FROM Tbl_Clr_DefineGroupObject g WHERE g.Company = ? AND g.RNChild IN (SELECT r.RecNo"
         " FROM Tbl_Clr_DefineGroupObject r WHERE r.Company = g.Company AND r.RNChild = 0 AND r.CodeGroup = ?"
         " AND r.CodeGroup = ?) LIMIT 1",
         "برای نوع انتخابی زیر شاخه معرفی شده است."},
    };
    for (const auto &check : checks)
        if (!fSqlIsEmpty(QLatin1String(check.sql), values)) {
            pMsgError(QString::fromUtf8(check.message));
            return true;
        }
    return false;
}

bool TForm_Clr_DefineCellarKind::fErrorInsert()
{
    const QString code = MyEdit_CodeKind->text().trimmed();
    const QString name = MyEdit_NameKind->text().trimmed();
    const int recNo = vNew ? 0 : fRecNo();
    QWidget *focus = MyEdit_NameKind;
    if (code.isEmpty()) {
        pMsgEnter(QStringLiteral("کد"));
        focus = MyEdit_CodeKind;
    } else if (name.isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان"));
    } else if (!fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineCellarKind WHERE Company = ? AND "
                                           "RecNo <> ? AND CodeKind::integer = ?::integer"),
                            {Session.CompanyCode, recNo, code})) {
        pMsgDuplicate(QStringLiteral("کد"));
        focus = MyEdit_CodeKind;
    } else if (!fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineCellarKind WHERE Company = ? AND "
                                           "RecNo <> ? AND NameKind = ?"),
                            {Session.CompanyCode, recNo, name})) {
        pMsgDuplicate(QStringLiteral("عنوان"));
    } else if (CheckBox_IsAsset->isChecked() &&
               !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineCellarKind WHERE Company = ? AND "
                                           "RecNo <> ? AND IsAsset = 1"),
                            {Session.CompanyCode, recNo})) {
        pMsgDuplicate(QStringLiteral("نوع دارایی ثابت"));
        focus = CheckBox_IsAsset;
    } else {
        MyEdit_NameKind->setText(name);
        return false;
    }
    fSetFocus(focus);
    return true;
}

void TForm_Clr_DefineCellarKind::AclDefaultValueExecute()
{
    if (fAccessDenied(QStringLiteral("ايجاد"), 1019, 0, true)) return;
    if (!ADO_List->isEmpty()) return;
    if (fMsgYesNo(QStringLiteral("آیا مقادیر پیش فرض معرفی شود؟")) != mrYes) return;
    static const char *const names[] = {"ملزومات مصرفي",   "مواد اولیه و بسته بندی", "قطعات و لوازم یدکی",
                                        "محصولات تولیدی",  "کالای نیمه ساخته",       "دارایی ثابت",
                                        "محصولات بازرگانی"};
    const int first = fGeneratePK(QStringLiteral("dbo"), vKeyTable, 7);
    // The seven kinds and their root groups, or nothing.
    if (!fInTransaction([&] {
            for (int code = 1; code <= 7; ++code)
                pExecSQL(QStringLiteral(
                             "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, "
                             "IsAsset) VALUES (?, ?, ?, ?, ?)"),
                         {first + code - 1, Session.CompanyCode, QString::number(code),
                          QString::fromUtf8(names[code - 1]), code == 6 ? 1 : 0});
        }))
        return;
    pReadList();
    AclSearchExecute();
}

void TForm_Clr_DefineCellarKind::AclCellarExecute()
{
    if (ADO_List->isEmpty() || fEditing()) return;
    RegisteredForm made = Registry::fCreateForm(QStringLiteral("TForm_Clr_DefineCellar"), this);
    if (!made.form) return;
    Registry::fCallHook(
        QStringLiteral("TForm_Clr_DefineCellar.pManageForm"),
        {QVariant::fromValue<QObject *>(made.form), ADO_List->asString(QStringLiteral("CodeKind"))});
    if (auto *dialog = qobject_cast<QDialog *>(made.form)) fShowFormModal(*dialog);
    delete made.form;
}
