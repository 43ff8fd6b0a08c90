#include "items/Unit_Clr_DefineObject.h"
#include "Unit_Clr_Settings.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/FieldBinder.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "items/Unit_Clr_ObjectBarCode.h"
#include "items/Unit_Clr_Quantity.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QToolBar>

namespace {
// The item list with the titles the grid shows; the kind code, when given, limits it (an empty code, which
// reaches the server as NULL, gives every kind).
const char *const ObjectListSql =
    "SELECT o.RecNo, o.Company, o.CodeObject, o.NameObject, o.LatinNameObject, o.TechnicalSpecs, "
    "o.NationalCode,"
    " o.RNScruple, o.RNSecScruple, o.Each, o.Equal, o.ActiveTolerance, o.Tolerance, o.ToleranceOut, o.Active,"
    " o.Serial, o.DesObject, o.MinBacklog, o.MaxBacklog, o.AceOrdered, o.AmountOrdered, o.AceNick,"
    " o.TTMS_GoodsType, k.NameKind, s1.NameScruple, s2.NameScruple AS NameSecondScruple,"
    " (SELECT b.BarCode FROM Tbl_Clr_ObjectBarCode b WHERE b.Company = o.Company AND b.RNObject = o.RecNo"
    "   AND b.RNScruple = o.RNScruple ORDER BY b.Priority LIMIT 1) AS BarCode,"
    " CASE o.Active WHEN 1 THEN 'فعال' ELSE 'غير فعال' END AS SActive"
    " FROM Tbl_Clr_DefineObject o"
    " LEFT JOIN Tbl_Clr_DefineCellarKind k ON k.Company = o.Company AND k.CodeKind = left(o.CodeObject, ?)"
    " LEFT JOIN Tbl_Clr_DefineScruple s1 ON s1.Company = o.Company AND s1.RecNo = o.RNScruple"
    " LEFT JOIN Tbl_Clr_DefineScruple s2 ON s2.Company = o.Company AND s2.RecNo = o.RNSecScruple"
    " WHERE o.Company = ? AND (coalesce(?, '') = '' OR left(o.CodeObject, length(?)) = ?)";

TMyEdit *fNumberEdit(QWidget *parent, int length)
{
    auto *edit = new TMyEdit(parent);
    edit->setMaxLength(length);
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), edit));
    return edit;
}

void pFillUnitBox(QComboBox *box, bool withNone)
{
    box->clear();
    if (withNone) box->addItem(QString(), 0);
    QSqlQuery q =
        fOpenQuery(QStringLiteral("SELECT RecNo, NameScruple FROM Tbl_Clr_DefineScruple WHERE Company = ? "
                                  "ORDER BY RecNo"),
                   {Session.CompanyCode});
    while (q.next())
        box->addItem(q.value(1).toString(), q.value(0).toInt());
}
} // namespace

TForm_Clr_ObjectScrupleSecond::TForm_Clr_ObjectScrupleSecond(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Clr_ObjectScrupleSecond"));
    setWindowTitle(QStringLiteral("واحد سنجش فرعي"));
    setLayoutDirection(Qt::RightToLeft);
    MyEdit_BaseScruple = new TMyEdit(this);
    MyEdit_BaseScruple->setReadOnly(true);
    ComboBox_NameSecScruple = new QComboBox(this);
    MyEdit_Each = fNumberEdit(this, 9);
    MyEdit_Equal = fNumberEdit(this, 9);
    CheckBox_Tolerance = new QCheckBox(QStringLiteral("تلورانس:"), this);
    MyEdit_Tolerance = fNumberEdit(this, 2);
    MyEdit_ToleranceOut = fNumberEdit(this, 2);
    connect(CheckBox_Tolerance, &QCheckBox::toggled, MyEdit_Tolerance,
            [this](bool on) { MyEdit_Tolerance->setReadOnly(!on || !ComboBox_NameSecScruple->isEnabled()); });
    auto *toolBar = new QToolBar(this);
    AclOk = toolBar->addAction(QStringLiteral("تاييد"));
    AclOk->setShortcut(Qt::Key_F2);
    AclClear = toolBar->addAction(QStringLiteral("حذف داده ها"));
    connect(AclOk, &QAction::triggered, this, &QDialog::accept);
    connect(AclClear, &QAction::triggered, this, &TForm_Clr_ObjectScrupleSecond::pClear);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("واحد سنجش اصلي :"), MyEdit_BaseScruple);
    fields->addRow(QStringLiteral("واحد سنجش فرعي :"), ComboBox_NameSecScruple);
    fields->addRow(QStringLiteral("هر :"), MyEdit_Each);
    fields->addRow(QStringLiteral("برابر :"), MyEdit_Equal);
    auto *tolerance = new QHBoxLayout;
    tolerance->addWidget(MyEdit_Tolerance);
    tolerance->addWidget(new QLabel(QStringLiteral("درصد"), this));
    fields->addRow(CheckBox_Tolerance, tolerance);
    fields->addRow(QStringLiteral("تلورانس زمان خروج :"), MyEdit_ToleranceOut);
    fields->addRow(new QLabel(QStringLiteral("*واحد اصلی مبنای محاسبات سیستم می باشد"), this));
    fields->addRow(new QLabel(QStringLiteral("*واحد فرعی اطلاعاتی و کمکی سیستم می باشد"), this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    pFillUnitBox(ComboBox_NameSecScruple, true);
    pClear();
}

int TForm_Clr_ObjectScrupleSecond::fSecondUnit() const
{
    return ComboBox_NameSecScruple->currentData().toInt();
}

void TForm_Clr_ObjectScrupleSecond::pClear()
{
    ComboBox_NameSecScruple->setCurrentIndex(0);
    for (TMyEdit *edit : {MyEdit_Each, MyEdit_Equal, MyEdit_Tolerance, MyEdit_ToleranceOut})
        edit->setText(QStringLiteral("0"));
    CheckBox_Tolerance->setChecked(false);
}

void TForm_Clr_ObjectScrupleSecond::pSetEditable(bool editable)
{
    ComboBox_NameSecScruple->setEnabled(editable);
    CheckBox_Tolerance->setEnabled(editable);
    for (TMyEdit *edit : {MyEdit_Each, MyEdit_Equal, MyEdit_ToleranceOut})
        edit->setReadOnly(!editable);
    MyEdit_Tolerance->setReadOnly(!editable || !CheckBox_Tolerance->isChecked());
    AclOk->setEnabled(editable);
    AclClear->setEnabled(editable);
}

bool TForm_Clr_ObjectScrupleSecond::fErrorValue(int mainUnit)
{
    if (!CheckBox_Tolerance->isChecked()) MyEdit_Tolerance->setText(QStringLiteral("0"));
    if (MyEdit_ToleranceOut->text().isEmpty()) MyEdit_ToleranceOut->setText(QStringLiteral("0"));
    const int second = fSecondUnit();
    const int tolerance = MyEdit_Tolerance->text().toInt();
    const int toleranceOut = MyEdit_ToleranceOut->text().toInt();
    if (second != 0 && second == mainUnit) {
        pMsgError(QStringLiteral("واحد سنجش اصلی و فرعی نمی تواند یکی باشد."));
    } else if (second != 0 && fQuantityFromText(MyEdit_Each->text()).isZero()) {
        pMsgError(QStringLiteral("مقدار واحد اصلی را مشخص کنید"));
    } else if (second != 0 && fQuantityFromText(MyEdit_Equal->text()).isZero()) {
        pMsgError(QStringLiteral("مقدار واحد فرعی را مشخص کنید."));
    } else if (CheckBox_Tolerance->isChecked() && tolerance == 0) {
        pMsgError(QStringLiteral("مقدار تلورانس را مشخص کنید."));
    } else if (CheckBox_Tolerance->isChecked() && (tolerance < 0 || tolerance > 99)) {
        pMsgError(QStringLiteral("مقدار تلورانس باید در بازه 0 تا 99 باشد."));
    } else if (toleranceOut < 0 || toleranceOut > 99) {
        pMsgError(QStringLiteral("مقدار تلورانس خروج باید در بازه 0 تا 99 باشد."));
    } else {
        return false;
    }
    return true;
}

TForm_Clr_ObjectControlStock::TForm_Clr_ObjectControlStock(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Clr_ObjectControlStock"));
    setWindowTitle(QStringLiteral("کنترل موجودي"));
    setLayoutDirection(Qt::RightToLeft);
    auto *toolBar = new QToolBar(this);
    AclOk = toolBar->addAction(QStringLiteral("تاييد"));
    AclOk->setShortcut(Qt::Key_F2);
    connect(AclOk, &QAction::triggered, this, &QDialog::accept);
    auto *fields = new QFormLayout;
    for (const char *caption :
         {"حداقل موجودي :", "حداکثر موجودي :", "نقطه سفارش :", "ميزان سفارش :", "نقطه بحراني :"}) {
        auto *edit = new TMyEdit(this);
        edit->setMaxLength(9);
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        MyEdit_Limits << edit;
        fields->addRow(QString::fromUtf8(caption), edit);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    pClear();
}

const QStringList &TForm_Clr_ObjectControlStock::fColumns()
{
    static const QStringList columns{QStringLiteral("MinBacklog"), QStringLiteral("MaxBacklog"),
                                     QStringLiteral("AceOrdered"), QStringLiteral("AmountOrdered"),
                                     QStringLiteral("AceNick")};
    return columns;
}

void TForm_Clr_ObjectControlStock::pClear()
{
    for (TMyEdit *edit : std::as_const(MyEdit_Limits))
        edit->setText(QStringLiteral("0"));
}

void TForm_Clr_ObjectControlStock::pSetEditable(bool editable)
{
    for (TMyEdit *edit : std::as_const(MyEdit_Limits))
        edit->setReadOnly(!editable);
    AclOk->setEnabled(editable);
}

TForm_Clr_DefineObject::TForm_Clr_DefineObject(QWidget *parent)
    : TForm_Clr_List({"Form_Clr_DefineObject", QStringLiteral("کالا"), QStringLiteral("Tbl_Clr_DefineObject"),
                      1032, 1033, 1034, QString()},
                     parent)
{
    ComboBox_Kind = new QComboBox(this);
    ComboBox_Kind->addItem(QStringLiteral("همه کالاها"), QString());
    QSqlQuery kinds = fOpenQuery(
        QStringLiteral(
            "SELECT CodeKind, NameKind FROM Tbl_Clr_DefineCellarKind WHERE Company = ? ORDER BY RecNo"),
        {Session.CompanyCode});
    while (kinds.next())
        ComboBox_Kind->addItem(kinds.value(1).toString(), kinds.value(0).toString());
    MyEdit_CodeKind = new TMyEdit(this);
    MyEdit_CodeKind->setReadOnly(true);
    MyEdit_CodeKind->setMaximumWidth(60);
    MyEdit_CodeObject = new TMyEdit(this);
    MyEdit_CodeObject->setMaxLength(qMax(1, ClrSession.ClrLenObject - ClrSession.ClrLenKind));
    MyEdit_CodeObject->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), MyEdit_CodeObject));
    MyEdit_NameObject = new TMyEdit(this);
    MyEdit_NameObject->setMaxLength(2000);
    MyEdit_LatinNameObject = new TMyEdit(this);
    MyEdit_LatinNameObject->setMaxLength(100);
    MyEdit_TechnicalSpecs = new TMyEdit(this);
    MyEdit_TechnicalSpecs->setMaxLength(50);
    MyEdit_NationalCode = new TMyEdit(this);
    MyEdit_NationalCode->setMaxLength(50);
    ComboBox_Scruple = new QComboBox(this);
    CheckBox_Active = new QCheckBox(QStringLiteral("فعال"), this);
    ComboBox_GoodsType = new QComboBox(this);
    ComboBox_GoodsType->addItem(QString(), 0);
    // The goods types of the tax authority's seasonal report, by position.
    for (const char *type :
         {"دارو", "دخانیات", "موبایل", "لوازم خانگی برقی", "قطعات مصرفی و یدکی وسایل نقلیه",
          "فراورده ها و مشتقات نفتی و گازی و پتروشیمی", "طلا اععم از شمش ، مسکوکات و مصنوعات زینتی",
          "منسوجات و پوشاک", "اسباب بازی", "دام زنده ، گوشت سفید و قرمز",
          "محصولات اساسی کشاورزی (گندم ، برنج ، جو ، ذرت ، دانه های روغنی ، کنجاله ، روغن ، "
          "شکر و کودهای شیمیایی ، سموم و بذر)",
          "سایر کالاها"})
        ComboBox_GoodsType->addItem(QString::fromUtf8(type), ComboBox_GoodsType->count());
    Form_ScrupleSecond = new TForm_Clr_ObjectScrupleSecond(this);
    Form_ControlStock = new TForm_Clr_ObjectControlStock(this);

    auto *code = new QHBoxLayout;
    code->addWidget(MyEdit_CodeKind);
    code->addWidget(MyEdit_CodeObject);
    vFieldsLayout->addRow(QStringLiteral("نوع کالا :"), ComboBox_Kind);
    vFieldsLayout->addRow(QStringLiteral("کد کالا :"), code);
    vFieldsLayout->addRow(QStringLiteral("نام کالا :"), MyEdit_NameObject);
    vFieldsLayout->addRow(QStringLiteral("شرح لاتين :"), MyEdit_LatinNameObject);
    vFieldsLayout->addRow(QStringLiteral("مشخصات فني :"), MyEdit_TechnicalSpecs);
    vFieldsLayout->addRow(QStringLiteral("ایران کد :"), MyEdit_NationalCode);
    vFieldsLayout->addRow(QStringLiteral("واحد سنجش :"), ComboBox_Scruple);
    vFieldsLayout->addRow(QStringLiteral("نوع کالا/ 169 مکرر مالیاتی:"), ComboBox_GoodsType);
    vFieldsLayout->addRow(QString(), CheckBox_Active);
    vFields.bindText(MyEdit_NameObject, QStringLiteral("NameObject"));
    vFields.bindText(MyEdit_LatinNameObject, QStringLiteral("LatinNameObject"));
    vFields.bindText(MyEdit_TechnicalSpecs, QStringLiteral("TechnicalSpecs"));
    vFields.bindText(MyEdit_NationalCode, QStringLiteral("NationalCode"));
    vFields.bindLookup(ComboBox_Scruple, QStringLiteral("RNScruple"));
    vFields.bindLookup(ComboBox_GoodsType, QStringLiteral("TTMS_GoodsType"));
    vFields.bindSwitch(CheckBox_Active, QStringLiteral("Active"), true);
    addEditControls({MyEdit_CodeObject});

    AclControlStock = fAddAction(
        "AclControlStock", QStringLiteral("کنترل موجودي"), [this] { AclControlStockExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_2));
    AclScruple = fAddAction(
        "AclScruple", QStringLiteral("واحد سنجش دوم"), [this] { AclScrupleExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_3));
    AclBarCode = fAddAction(
        "AclBarCode", QStringLiteral("بارکد"), [this] { AclBarCodeExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_4));
    vToolBar->addActions({AclControlStock, AclScruple, AclBarCode, AclExit});
    pFillUnits();

    ADO_List->setFetchMode(DataSet::FetchMode::OnDemand);
    ADO_List->setKeyFields({QStringLiteral("RecNo")});
    CADO_DefineObject(QString());
    pAddGrid({{QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
              {QStringLiteral("NameObject"), QStringLiteral("نام کالا")},
              {QStringLiteral("NameKind"), QStringLiteral("نوع کالا")},
              {QStringLiteral("NameScruple"), QStringLiteral("واحد سنجش")},
              {QStringLiteral("BarCode"), QStringLiteral("بارکد اصلي")},
              {QStringLiteral("NameSecondScruple"), QStringLiteral("واحد سنجش فرعي")},
              {QStringLiteral("SActive"), QStringLiteral("وضعيت")},
              {QStringLiteral("TechnicalSpecs"), QStringLiteral("مشخصات فني")},
              {QStringLiteral("NationalCode"), QStringLiteral("ايران کد")}});
    connect(ComboBox_Kind, &QComboBox::currentIndexChanged, this, [this] {
        CADO_DefineObject(ComboBox_Kind->currentData().toString());
        AclSearchExecute();
    });
    connect(AclNew, &QAction::enabledChanged, ComboBox_Kind, &QWidget::setEnabled);
    connect(AclEdit, &QAction::enabledChanged, AclBarCode, &QAction::setEnabled);
    resize(900, 600);
}

void TForm_Clr_DefineObject::pFillUnits()
{
    pFillUnitBox(ComboBox_Scruple, false);
}

void TForm_Clr_DefineObject::CADO_DefineObject(const QString &codeKind)
{
    ADO_List->setSql(QLatin1String(ObjectListSql),
                     {ClrSession.ClrLenKind, Session.CompanyCode, codeKind, codeKind, codeKind});
    ADO_List->setUniqueTable(vKeyTable);
    ADO_List->close();
    ADO_List->open();
}

void TForm_Clr_DefineObject::AclFetchExecute()
{
    TForm_Clr_List::AclFetchExecute();
    vRecNo = fRecNo();
    const QString code = ADO_List->asString(QStringLiteral("CodeObject"));
    MyEdit_CodeKind->setText(code.left(ClrSession.ClrLenKind));
    MyEdit_CodeObject->setText(code.mid(ClrSession.ClrLenKind));
    auto *second = Form_ScrupleSecond;
    second->MyEdit_BaseScruple->setText(ADO_List->asString(QStringLiteral("NameScruple")));
    const int secondUnit = ADO_List->value(QStringLiteral("RNSecScruple")).toInt();
    second->ComboBox_NameSecScruple->setCurrentIndex(
        qMax(0, second->ComboBox_NameSecScruple->findData(secondUnit)));
    second->MyEdit_Each->setText(fQuantityFromText(ADO_List->asString(QStringLiteral("Each"))).toString());
    second->MyEdit_Equal->setText(fQuantityFromText(ADO_List->asString(QStringLiteral("Equal"))).toString());
    second->CheckBox_Tolerance->setChecked(ADO_List->value(QStringLiteral("ActiveTolerance")).toInt() == 1);
    second->MyEdit_Tolerance->setText(ADO_List->asString(QStringLiteral("Tolerance")));
    second->MyEdit_ToleranceOut->setText(ADO_List->asString(QStringLiteral("ToleranceOut")));
    for (qsizetype i = 0; i < Form_ControlStock->MyEdit_Limits.size(); ++i)
        Form_ControlStock->MyEdit_Limits[i]->setText(
            ADO_List->asString(TForm_Clr_ObjectControlStock::fColumns()[i]));
}

void TForm_Clr_DefineObject::AclClearExecute()
{
    TForm_Clr_List::AclClearExecute();
    vRecNo = 0;
    MyEdit_CodeKind->setText(ComboBox_Kind->currentData().toString());
    MyEdit_CodeObject->clear();
    Form_ScrupleSecond->pClear();
    Form_ControlStock->pClear();
}

QString TForm_Clr_DefineObject::fCodeObject(const QString &prefix) const
{
    const int ownLength = ClrSession.ClrLenObject - int(prefix.size());
    const QString largest = fSqlValue(
        QStringLiteral(
            "SELECT max(substr(CodeObject, ? + 1)) FROM Tbl_Clr_DefineObject WHERE Company = ? AND "
            "left(CodeObject, ?) = ? AND CodeObject ~ '^[0-9]+$' AND length(CodeObject) = ?"),
        {int(prefix.size()), Session.CompanyCode, int(prefix.size()), prefix, ClrSession.ClrLenObject});
    const qint64 next = largest.toLongLong() + 1;
    const QString full = prefix + QString::number(next).rightJustified(ownLength, u'0');
    return full.mid(ClrSession.ClrLenKind);
}

void TForm_Clr_DefineObject::AclNewExecute()
{
    const QString kind = ComboBox_Kind->currentData().toString();
    if (kind.isEmpty()) {
        pMsgError(QStringLiteral("نوع کالا را مشخص کنید."));
        return;
    }
    TForm_Clr_List::AclNewExecute();
    if (!fEditing()) return;
    MyEdit_CodeObject->setText(fCodeObject(kind));
    fSetFocus(MyEdit_NameObject);
}

bool TForm_Clr_DefineObject::fErrorDelete(bool deleting)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Message, Membership FROM dbo.Fun_Clr_ObjectUse(?, ?, ?)"),
                             {Session.CompanyCode, vRecNo, deleting});
    if (!q.next()) return false;
    if (q.value(1).toBool())
        pMsgInfo(q.value(0).toString());
    else
        pMsgError(q.value(0).toString());
    return true;
}

void TForm_Clr_DefineObject::AclEditExecute()
{
    if (ADO_List->isEmpty()) return;
    TForm_Clr_List::AclEditExecute();
    if (!fEditing()) return;
    // A used item keeps its code.
    const bool used = fErrorDelete(false);
    MyEdit_CodeObject->setReadOnly(used);
    Form_ScrupleSecond->pSetEditable(true);
}

bool TForm_Clr_DefineObject::fErrorInsert()
{
    MyEdit_NameObject->setText(MyEdit_NameObject->text().trimmed());
    const int ownLength = ClrSession.ClrLenObject - ClrSession.ClrLenKind;
    const int mainUnit = FieldBinder::fLookupKey(ComboBox_Scruple).toInt();
    QWidget *focus = MyEdit_CodeObject;
    if (MyEdit_CodeObject->text().isEmpty()) {
        pMsgEnter(QStringLiteral("کد کالا"));
    } else if (MyEdit_CodeObject->text().size() != ownLength) {
        pMsgDigitFormat(QString::number(ownLength));
    } else if (MyEdit_NameObject->text().isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان کالا"));
        focus = MyEdit_NameObject;
    } else if (mainUnit <= 0) {
        pMsgEnter(QStringLiteral("واحد سنجش"));
        focus = ComboBox_Scruple;
    } else if (!fSqlIsEmpty(
                   QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineObject WHERE Company = ? AND RecNo <> ? "
                                  "AND replace(NameObject, ' ', '') = replace(?, ' ', '') AND "
                                  "replace(coalesce(DesObject, ''), ' ', '') = ''"),
                   {Session.CompanyCode, vRecNo, MyEdit_NameObject->text()})) {
        pMsgDuplicate(QStringLiteral("نام کالا"));
        focus = MyEdit_NameObject;
    } else if (Form_ScrupleSecond->fErrorValue(mainUnit)) {
        fShowFormModal(*Form_ScrupleSecond);
        return true;
    } else {
        return false;
    }
    fSetFocus(focus);
    return true;
}

void TForm_Clr_DefineObject::pSave()
{
    const auto *second = Form_ScrupleSecond;
    const int secondUnit = second->fSecondUnit();
    const QString code = MyEdit_CodeKind->text() + MyEdit_CodeObject->text();
    const QVariant none(QMetaType(QMetaType::Int));
    const QVariantList values{
        code,
        MyEdit_NameObject->text(),
        MyEdit_LatinNameObject->text().trimmed(),
        MyEdit_TechnicalSpecs->text().trimmed(),
        MyEdit_NationalCode->text().trimmed(),
        FieldBinder::fLookupKey(ComboBox_Scruple).toInt(),
        secondUnit > 0 ? QVariant(secondUnit) : none,
        secondUnit > 0 ? fQuantityFromText(second->MyEdit_Each->text()).toString() : QStringLiteral("0"),
        secondUnit > 0 ? fQuantityFromText(second->MyEdit_Equal->text()).toString() : QStringLiteral("0"),
        second->CheckBox_Tolerance->isChecked() ? 1 : 0,
        second->CheckBox_Tolerance->isChecked() ? second->MyEdit_Tolerance->text().toInt() : 0,
        second->MyEdit_ToleranceOut->text().toInt(),
        CheckBox_Active->isChecked() ? 1 : 0,
        FieldBinder::fLookupKey(ComboBox_GoodsType).toInt()};
    QVariantList limits;
    for (const TMyEdit *edit : std::as_const(Form_ControlStock->MyEdit_Limits))
        limits << edit->text().toInt();
    try {
        if (vNew) {
            vRecNo = fGeneratePK(QStringLiteral("dbo"), vKeyTable);
            // A new item of the fixed-asset kind is priced by specific identification.
            const QVariant stylePrice =
                MyEdit_CodeKind->text() == ClrSession.AssetKindCode ? QVariant(3) : QVariant(none);
            pExecSQL(
                QStringLiteral(
                    "INSERT INTO Tbl_Clr_DefineObject (CodeObject, NameObject, LatinNameObject, "
                    "TechnicalSpecs, NationalCode, RNScruple, RNSecScruple, Each, Equal, "
                    "ActiveTolerance, Tolerance, ToleranceOut, Active, TTMS_GoodsType, MinBacklog, "
                    "MaxBacklog, AceOrdered, AmountOrdered, AceNick, Company, RecNo, StylePrice) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?::numeric, ?::numeric, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                    "?, ?)"),
                values + limits + QVariantList{Session.CompanyCode, vRecNo, stylePrice});
        } else {
            pExecSQL(
                QStringLiteral(
                    "UPDATE Tbl_Clr_DefineObject SET CodeObject = ?, NameObject = ?, LatinNameObject = ?, "
                    "TechnicalSpecs = ?, NationalCode = ?, RNScruple = ?, RNSecScruple = ?, "
                    "Each = ?::numeric, Equal = ?::numeric, ActiveTolerance = ?, Tolerance = ?, "
                    "ToleranceOut = ?, Active = ?, TTMS_GoodsType = ?, MinBacklog = ?, MaxBacklog = ?, "
                    "AceOrdered = ?, AmountOrdered = ?, AceNick = ? WHERE Company = ? AND RecNo = ?"),
                values + limits + QVariantList{Session.CompanyCode, vRecNo});
        }
    } catch (const SqlError &e) {
        // Another user saved the code, or the title, meanwhile: the company's unique index refused it.
        if (fIsUniqueViolation(e.text, "tbl_clr_defineobject_code")) {
            pMsgDuplicate(QStringLiteral("کد کالا"));
            fSetFocus(MyEdit_CodeObject);
        } else if (fIsUniqueViolation(e.text, "tbl_clr_defineobject_namedes")) {
            pMsgDuplicate(QStringLiteral("نام کالا"));
            fSetFocus(MyEdit_NameObject);
        } else {
            throw;
        }
        throw ActionAborted();
    }
}

void TForm_Clr_DefineObject::pDelete()
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Clr_DefineObject WHERE Company = ? AND RecNo = ?"),
             {Session.CompanyCode, vRecNo});
}

QVariantList TForm_Clr_DefineObject::fSavedKey() const
{
    return {vRecNo};
}

void TForm_Clr_DefineObject::AclControlStockExecute()
{
    if (MyEdit_CodeObject->text().isEmpty() || MyEdit_NameObject->text().trimmed().isEmpty() ||
        FieldBinder::fLookupKey(ComboBox_Scruple).toInt() <= 0) {
        pMsgInfo(QStringLiteral("ابتدا مشخصات کالا را وارد کنید"));
        return;
    }
    Form_ControlStock->pSetEditable(fEditing());
    fShowFormModal(*Form_ControlStock);
}

void TForm_Clr_DefineObject::AclScrupleExecute()
{
    if (MyEdit_NameObject->text().trimmed().isEmpty() ||
        FieldBinder::fLookupKey(ComboBox_Scruple).toInt() <= 0) {
        pMsgInfo(QStringLiteral("ابتدا مشخصات کالا را وارد کنید"));
        return;
    }
    if (ADO_List->value(QStringLiteral("Serial")).toInt() == 1 && !vNew) {
        pMsgInfo(QStringLiteral(" تعریف واحد سنجش دوم برای کالای سریال پذیر ،امکان پذیر نیست!"));
        return;
    }
    Form_ScrupleSecond->MyEdit_BaseScruple->setText(ComboBox_Scruple->currentText());
    Form_ScrupleSecond->pSetEditable(fEditing());
    fShowFormModal(*Form_ScrupleSecond);
}

void TForm_Clr_DefineObject::AclBarCodeExecute()
{
    if (ADO_List->isEmpty() || fEditing()) return;
    TForm_Clr_ObjectBarCode barcodes(this);
    barcodes.pManageForm(vRecNo);
    fShowFormModal(barcodes);
    pReOpenDataSet(*ADO_List, QStringLiteral("RecNo"));
}
