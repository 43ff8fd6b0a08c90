#include "items/Unit_Clr_DefineObject.h"
#include "Unit_Clr_Settings.h"

#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyDBGridParts.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Platform.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/FieldBinder.h"
#include "forms/MyMsgDlg.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Main_AttachFile.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_TreeView.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "items/Unit_Clr_DefineCellarKindData.h"
#include "items/Unit_Clr_DefineObjectData.h"
#include "items/Unit_Clr_DefineScruple.h"
#include "items/Unit_Clr_DefineScrupleData.h"
#include "items/Unit_Clr_DeviceFile.h"
#include "items/Unit_Clr_GroupObject.h"
#include "items/Unit_Clr_ObjectBarCode.h"
#include "items/Unit_Clr_ObjectOutputs.h"
#include "items/Unit_Clr_PhysicalPlace.h"
#include "items/Unit_Clr_Quantity.h"
#include "session/Unit_Main_PrintSetup.h"
#include "specials/Unit_Clr_NewDefineSpecial.h"
#include "specials/Unit_Clr_NewObjectSpecial.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QRegularExpressionValidator>
#include <QToolBar>
#include <QToolButton>

namespace {
TMyEdit *fNumberEdit(QWidget *parent, int length)
{
    auto *edit = new TMyEdit(parent);
    edit->setMaxLength(length);
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), edit));
    return edit;
}

// Keeps the unit chosen before, when it is still there.
void pFillUnitBox(QComboBox *box, bool withNone)
{
    const QVariant chosen = box->currentData();
    box->clear();
    if (withNone) box->addItem(QString(), 0);
    for (const IdName &unit : fClrScrupleNames())
        box->addItem(unit.name, unit.key);
    if (chosen.isValid()) box->setCurrentIndex(box->findData(chosen));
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

TForm_Clr_ObjectCompleteInfo::TForm_Clr_ObjectCompleteInfo(int item, QWidget *parent)
    : QDialog(parent), vRNObject(item)
{
    setObjectName(QStringLiteral("Form_Clr_ObjectCompleteInfo"));
    setWindowTitle(QStringLiteral("عکس کالا"));
    setLayoutDirection(Qt::RightToLeft);
    auto *toolBar = new QToolBar(this);
    AclOk = toolBar->addAction(QStringLiteral("تاييد"));
    AclOk->setShortcut(Qt::Key_F2);
    connect(AclOk, &QAction::triggered, this, &TForm_Clr_ObjectCompleteInfo::AclOkExecute);
    AclAddPicture = new QAction(QStringLiteral("اضافه کردن عکس"), this);
    AclAddPicture->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(AclAddPicture, &QAction::triggered, this, [this] {
        const QString path =
            QFileDialog::getOpenFileName(this, windowTitle(), QString(), QStringLiteral("*.jpg"));
        if (!path.isEmpty()) pAddPicture(path);
    });
    AclDeletePicture = new QAction(QStringLiteral("حذف عکس انتخابي"), this);
    AclDeletePicture->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(AclDeletePicture, &QAction::triggered, this, &TForm_Clr_ObjectCompleteInfo::pDeletePicture);
    addActions({AclAddPicture, AclDeletePicture});
    Image_Picture = new QLabel(this);
    Image_Picture->setMinimumSize(320, 240);
    Image_Picture->setAlignment(Qt::AlignCenter);
    Image_Picture->setFrameShape(QFrame::Box);
    Image_Picture->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(Image_Picture);
    vPicture = fClrItemPicture(vRNObject);
    pShow();
    AclOk->setEnabled(false);
}

void TForm_Clr_ObjectCompleteInfo::pShow()
{
    QPixmap picture;
    if (!vPicture.isEmpty()) picture.loadFromData(vPicture);
    Image_Picture->setPixmap(
        picture.isNull() ? QPixmap() : picture.scaled(Image_Picture->minimumSize(), Qt::KeepAspectRatio));
}

bool TForm_Clr_ObjectCompleteInfo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image_Picture && event->type() == QEvent::MouseButtonPress) {
        QMenu menu(this);
        menu.addActions({AclAddPicture, AclDeletePicture});
        menu.exec(QCursor::pos());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool TForm_Clr_ObjectCompleteInfo::pAddPicture(const QString &path)
{
    if (!vPicture.isEmpty()) {
        pMsgError(QStringLiteral("اول عکس رو حذف کن"));
        return false;
    }
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (QImage::fromData(bytes, "JPG").isNull()) {
        pMsgInvalid(QStringLiteral("عکس"));
        return false;
    }
    vPicture = bytes;
    pShow();
    AclOk->setEnabled(true);
    return true;
}

void TForm_Clr_ObjectCompleteInfo::pDeletePicture()
{
    vPicture.clear();
    pShow();
    AclOk->setEnabled(true);
}

bool TForm_Clr_ObjectCompleteInfo::AclOkExecute()
{
    if (!AclOk->isEnabled()) return false;
    try {
        pClrSaveItemPicture(vRNObject, vPicture);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return false;
    }
    AclOk->setEnabled(false);
    accept();
    return true;
}

TForm_Clr_DefineObject::TForm_Clr_DefineObject(QWidget *parent)
    : TForm_Clr_List({"Form_Clr_DefineObject", QStringLiteral("کالا"), QStringLiteral("Tbl_Clr_DefineObject"),
                      1032, 1033, 1034, QString()},
                     parent)
{
    ComboBox_Kind = new QComboBox(this);
    ComboBox_Kind->addItem(QStringLiteral("همه کالاها"), QString());
    for (const KeyName &kind : fClrKindCodes())
        ComboBox_Kind->addItem(kind.name, kind.key.toString());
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
    MyEdit_RouterObject = new TMyEdit(this);
    MyEdit_RouterObject->setReadOnly(true);
    MyEdit_RouterObject->SetEnterLanguage(TLanguage::EN);
    MyEdit_LatinNameObject->SetEnterLanguage(TLanguage::EN);
    MyEdit_DesObject = new TMyEdit(this);
    MyEdit_DesObject->setReadOnly(true);
    MyEdit_CodeSpecialObject = new TMyEdit(this);
    MyEdit_CodeSpecialObject->setReadOnly(true);
    MyEdit_CodeSpecialObject->setMaximumWidth(160);
    // Long titles and descriptions are read whole in their hints.
    for (TMyEdit *edit : {MyEdit_NameObject, MyEdit_DesObject})
        connect(edit, &QLineEdit::textChanged, edit, &QWidget::setToolTip);
    Form_ScrupleSecond = new TForm_Clr_ObjectScrupleSecond(this);
    Form_ControlStock = new TForm_Clr_ObjectControlStock(this);

    auto *code = new QHBoxLayout;
    code->addWidget(MyEdit_CodeKind);
    code->addWidget(MyEdit_CodeObject);
    vFieldsLayout->addRow(QStringLiteral("نوع کالا :"), ComboBox_Kind);
    Label_CodeObject = new QLabel(QStringLiteral("کد کالا :"), this);
    Label_CodeObject->setToolTip(QStringLiteral("لیست کالاها"));
    Label_CodeObject->installEventFilter(this);
    vFieldsLayout->addRow(Label_CodeObject, code);
    vFieldsLayout->addRow(QStringLiteral("نام کالا :"), MyEdit_NameObject);
    auto *specials = new QHBoxLayout;
    specials->addWidget(MyEdit_DesObject, 1);
    specials->addWidget(new QLabel(QStringLiteral("کد ویژگی :"), this));
    specials->addWidget(MyEdit_CodeSpecialObject);
    vFieldsLayout->addRow(QStringLiteral("ويژگي ها :"), specials);
    vFieldsLayout->addRow(QStringLiteral("شرح لاتين :"), MyEdit_LatinNameObject);
    // One row for both, so that the window keeps to a 768-pixel screen.
    auto *specs = new QHBoxLayout;
    specs->addWidget(MyEdit_TechnicalSpecs, 1);
    specs->addWidget(new QLabel(QStringLiteral("ایران کد :"), this));
    specs->addWidget(MyEdit_NationalCode, 1);
    vFieldsLayout->addRow(QStringLiteral("مشخصات فني :"), specs);
    QToolButton *unitButton = fPickButton(AclShowScruple, "AclShowScruple", QStringLiteral("معرفي واحد سنجش"),
                                          [this] { AclShowScrupleExecute(); });
    auto *unit = new QHBoxLayout;
    unit->addWidget(ComboBox_Scruple, 1);
    unit->addWidget(unitButton);
    ToolButton_GoodsType = new QToolButton(this);
    ToolButton_GoodsType->setObjectName(QStringLiteral("ToolButton_GoodsType"));
    ToolButton_GoodsType->setText(QStringLiteral("ثبت"));
    ToolButton_GoodsType->setToolTip(QStringLiteral("ثبت نوع کالا برای کالاهای انتخاب شده"));
    connect(ToolButton_GoodsType, &QToolButton::clicked, this, [this] { ToolButton_GoodsTypeClick(); });
    auto *goodsType = new QHBoxLayout;
    goodsType->addWidget(ComboBox_GoodsType, 1);
    goodsType->addWidget(ToolButton_GoodsType);
    vFieldsLayout->addRow(QStringLiteral("واحد سنجش :"), unit);
    vFieldsLayout->addRow(QStringLiteral("نوع کالا/ 169 مکرر مالیاتی:"), goodsType);
    vFieldsLayout->addRow(QStringLiteral("گروه کالا انبار :"), MyEdit_RouterObject);
    vFieldsLayout->addRow(QString(), CheckBox_Active);
    vFields.bindText(MyEdit_NameObject, QStringLiteral("NameObject"));
    vFields.bindText(MyEdit_LatinNameObject, QStringLiteral("LatinNameObject"));
    vFields.bindText(MyEdit_TechnicalSpecs, QStringLiteral("TechnicalSpecs"));
    vFields.bindText(MyEdit_NationalCode, QStringLiteral("NationalCode"));
    vFields.bindLookup(ComboBox_Scruple, QStringLiteral("RNScruple"));
    vFields.bindLookup(ComboBox_GoodsType, QStringLiteral("TTMS_GoodsType"));
    vFields.bindSwitch(CheckBox_Active, QStringLiteral("Active"), true);
    addEditControls({MyEdit_CodeObject});

    AclCompleteInfo = fAddAction(
        "AclCompleteInfo", QStringLiteral("اطلاعات تکميلي"), [this] { AclCompleteInfoExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_1));
    AclControlStock = fAddAction(
        "AclControlStock", QStringLiteral("کنترل موجودي"), [this] { AclControlStockExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_2));
    AclScruple = fAddAction(
        "AclScruple", QStringLiteral("واحد سنجش دوم"), [this] { AclScrupleExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_3));
    AclBarCode = fAddAction(
        "AclBarCode", QStringLiteral("بارکد"), [this] { AclBarCodeExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_4));
    AclPhysical = fAddAction(
        "AclPhysical", QStringLiteral("محل فيزيکي"), [this] { AclPhysicalExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_5));
    AclGroupObject = fAddAction(
        "AclGroupObject", QStringLiteral("گروه کالا انبار"), [this] { AclGroupObjectExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_6));
    AclGroupObjectSale = fAddAction(
        "AclGroupObjectSale", QStringLiteral("گروه کالا فروش"), [this] { AclGroupObjectSaleExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_7));
    // The sale goods groups are the sales module's: offered only with it on and present.
    AclGroupObjectSale->setVisible(Session.ModuleFlags.ShowSale &&
                                   Registry::fHasHook(QStringLiteral("TForm_Sal_GroupObject.pDefineObject")));
    AclObjectSpecial =
        fAddAction("AclObjectSpecial", QStringLiteral("تعریف ویژگی"), [this] { pObjectSpecial(false); });
    AclSpecial = fAddAction("AclSpecial", QStringLiteral("ويژگي کالا"), [this] { pObjectSpecial(true); });
    // Only a company that defines specials is offered them.
    AclObjectSpecial->setVisible(TForm_Clr_NewDefineSpecial::fFoundTable());
    AclSpecial->setVisible(AclObjectSpecial->isVisible());
    AclAttach = fAddAction("AclAttach", QStringLiteral("ضمیمه"), [this] { AclAttachExecute(); });
    AclCopyeName = fAddAction(
        "AclCopyeName", QStringLiteral("کپی مسیر گروه در نام کالا"), [this] { AclCopyeNameExecute(); },
        QKeySequence(Qt::Key_F5));
    AclRefresh =
        fAddAction("AclRefresh", QStringLiteral("تغيير نمايش بارکد"), [this] { AclRefreshExecute(); });
    AclSelectAll = fAddAction(
        "AclSelectAll", QStringLiteral("انتخاب همه"), [this] { AclSelectAllExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_A));
    Acl_Allow_Edit_For_Supporters = fAddAction(
        "Acl_Allow_Edit_For_Supporters", QStringLiteral("ویرایش عنوان"),
        [this] { Acl_Allow_Edit_For_SupportersExecute(); }, QKeySequence(Qt::SHIFT | Qt::Key_F12));
    AclDeleteSelected = fAddAction("AclDeleteSelected", QStringLiteral("حذف انتخاب شده ها"),
                                   [this] { AclDeleteSelectedExecute(); });
    // The item's companion windows on a second row, so that the window fits the screen.
    auto *companions = new QToolBar(this);
    companions->addActions({AclCompleteInfo, AclControlStock, AclScruple, AclBarCode, AclPhysical,
                            AclGroupObject, AclGroupObjectSale, AclObjectSpecial, AclSpecial, AclAttach,
                            AclRefresh, AclDeleteSelected});
    static_cast<QBoxLayout *>(layout())->insertWidget(1, companions);
    AclPrintPreview = fAddAction(
        "AclPrintPreview", QStringLiteral("چاپ"), [this] { pPrintMenu(false); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { pPrintMenu(true); });
    AclExportTo = fAddAction("AclExportTo", QStringLiteral("خروجي"), [this] { AclExportToExecute(); });
    AclImportFromExcel = fAddAction("AclImportFromExcel", QStringLiteral("ورودي از اکسل"),
                                    [this] { AclImportFromExcelExecute(); });
    AclExportSDF =
        fAddAction("AclExportSDF", QStringLiteral("تهيه خروجي SDF"), [this] { AclExportSDFExecute(); });
    vToolBar->addActions({AclPrintPreview, AclPrintSetup, AclExportTo, AclImportFromExcel, AclExportSDF});
    vToolBar->addAction(AclExit);
    pAddExchangeActions(QStringLiteral("DefineObject"));
    ADO_Report = new DataSet(this);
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
              {QStringLiteral("SecBarCode"), QStringLiteral("بارکد فرعي")},
              {QStringLiteral("NamePhysical"), QStringLiteral("محل فيزيکي")},
              {QStringLiteral("RouterObject"), QStringLiteral("گروه کالا انبار")},
              {QStringLiteral("GroupObjectSale"), QStringLiteral("گروه کالا فروش")},
              {QStringLiteral("SActive"), QStringLiteral("وضعيت")},
              {QStringLiteral("GoodsTypeName"), QStringLiteral("نوع کالا")},
              {QStringLiteral("TechnicalSpecs"), QStringLiteral("مشخصات فني")},
              {QStringLiteral("NationalCode"), QStringLiteral("ايران کد")}});
    MyDBGrid_List->SetOptions(MyDBGrid_List->Options() | dgMultiSelect);
    for (int i = 0; i < MyDBGrid_List->Columns().Count(); ++i)
        if (MyDBGrid_List->Columns().Items(i)->FieldName() == u"GroupObjectSale")
            MyDBGrid_List->Columns().Items(i)->SetVisible(Session.ModuleFlags.ShowSale);
    // The code column's search box takes two whole codes and a separator of two characters (a range).
    vFilterEdit = MyDBGrid_List->findChild<TFilterMyEdit *>();
    if (vFilterEdit) vFilterEdit->installEventFilter(this);
    // Items are made, also from a workbook, where they may be made at all (the primary company).
    connect(AclNew, &QAction::enabledChanged, AclImportFromExcel, &QAction::setEnabled);
    AclImportFromExcel->setEnabled(AclNew->isEnabled());
    // A selection for printing left from before is dropped.
    pClrClearPickedItems();
    connect(ComboBox_Kind, &QComboBox::currentIndexChanged, this, [this] {
        CADO_DefineObject(ComboBox_Kind->currentData().toString());
        AclSearchExecute();
    });
    // The kind chosen while browsing, in any company.
    connect(AclOk, &QAction::enabledChanged, ComboBox_Kind,
            [this](bool editing) { ComboBox_Kind->setEnabled(!editing); });
    ComboBox_Kind->setEnabled(!AclOk->isEnabled());
    // The companion windows of a saved item, while browsing.
    for (QAction *action : {AclBarCode, AclPhysical, AclGroupObject, AclGroupObjectSale, AclObjectSpecial,
                            AclSpecial, AclAttach, AclRefresh})
        connect(AclEdit, &QAction::enabledChanged, action, &QAction::setEnabled);
    // Deleting many where one may be deleted: the primary company, while browsing a list not empty.
    connect(AclDelete, &QAction::enabledChanged, AclDeleteSelected, &QAction::setEnabled);
    AclDeleteSelected->setEnabled(AclDelete->isEnabled());
    connect(AclEdit, &QAction::enabledChanged, ToolButton_GoodsType, &QWidget::setEnabled);
    // The units window while an item is entered, unless its main unit is held (AclEditExecute).
    connect(AclOk, &QAction::enabledChanged, AclShowScruple, &QAction::setEnabled);
    AclShowScruple->setEnabled(AclOk->isEnabled());
    ToolButton_GoodsType->setEnabled(AclEdit->isEnabled());
    // Tall enough for the fields and a few rows of the list on a 768-pixel screen.
    resize(900, 720);
}

void TForm_Clr_DefineObject::pFillUnits()
{
    pFillUnitBox(ComboBox_Scruple, false);
}

void TForm_Clr_DefineObject::CADO_DefineObject(const QString &codeKind)
{
    // Each item with the version its save sends back (fEditVersion).
    const SqlStatement rows = fClrItemRows(vPriority, codeKind);
    ADO_List->setSql(rows.sql, rows.values);
    ADO_List->setUniqueTable(vKeyTable);
    ADO_List->close();
    ADO_List->open();
}

void TForm_Clr_DefineObject::AclFetchExecute()
{
    TForm_Clr_List::AclFetchExecute();
    vRecNo = fRecNo();
    vRefGroup = 0;
    vCodeGroup = ADO_List->asString(QStringLiteral("CodeGroupCellar"));
    const QString code = ADO_List->asString(QStringLiteral("CodeObject"));
    MyEdit_CodeKind->setText(code.left(ClrSession.ClrLenKind));
    MyEdit_CodeObject->setText(code.mid(ClrSession.ClrLenKind));
    MyEdit_RouterObject->setText(ADO_List->asString(QStringLiteral("RouterObject")));
    MyEdit_DesObject->setText(ADO_List->asString(QStringLiteral("DesObject")));
    MyEdit_CodeSpecialObject->setText(ADO_List->asString(QStringLiteral("CodeSpecialObject")));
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
    vRefGroup = 0;
    vCodeGroup = ComboBox_Kind->currentData().toString();
    MyEdit_CodeKind->setText(vCodeGroup);
    MyEdit_CodeObject->clear();
    MyEdit_RouterObject->clear();
    MyEdit_DesObject->clear();
    MyEdit_CodeSpecialObject->clear();
    Form_ScrupleSecond->pClear();
    Form_ControlStock->pClear();
}

bool fItemGroupHasChildren(int group)
{
    if (!fClrGroupHasChildren(group)) return false;
    pMsgError(QStringLiteral("شاخه انتخابی دارای یک یا چند زیر شاخه می باشد!"));
    return true;
}

QString fProposedObjectCode(const QString &prefix)
{
    const int ownLength = ClrSession.ClrLenObject - int(prefix.size());
    const QString largest = fClrLargestItemNumber(prefix);
    const qint64 next = largest.toLongLong() + 1;
    const QString full = prefix + QString::number(next).rightJustified(ownLength, u'0');
    return full.mid(ClrSession.ClrLenKind);
}

void TForm_Clr_DefineObject::AclNewExecute()
{
    const QString kind = ComboBox_Kind->currentData().toString();
    if (kind.isEmpty()) {
        // The list holds only «همه کالاها» until a kind is made, in the warehouse module's menu or the
        // opener's own.
        const QString entry = vKindsEntry.isEmpty()
                                  ? QStringLiteral("«انبار و حسابداري انبار» > «انبار» > «انواع موجودي»")
                                  : vKindsEntry;
        pMsgError(
            ComboBox_Kind->count() > 1
                ? QStringLiteral("نوع کالا را مشخص کنید.")
                : QStringLiteral("نوع کالایی تعریف نشده است؛ انواع کالا در %1 تعریف می شوند.").arg(entry));
        return;
    }
    TForm_Clr_List::AclNewExecute();
    if (!fEditing()) return;
    MyEdit_CodeObject->setText(fProposedObjectCode(kind));
    // The group is offered only to who may list items in groups: the save lists the item in it.
    if (!fAccessDenied(QString(), 1045)) AclSelectGroupExecute();
    fSetFocus(MyEdit_NameObject);
}

void TForm_Clr_DefineObject::pConfGroupPicker(TForm_Main_TreeView &picker) const
{
    picker.setWindowTitle(QStringLiteral("گروه بندي کالا"));
    picker.pConfTreeView(
        {"Tbl_Clr_DefineGroupObject", "RecNo", "NameGroup", "RNChild", {}, fClrKindGroupsTail(), "CodeGroup"},
        [](const QString &key) { return fItemGroupHasChildren(key.toInt()); },
        {ClrSession.ClrLenKind, MyEdit_CodeKind->text()});
    picker.pSetParam(QStringLiteral("CodeGroup"), QStringLiteral("کد گروه"));
}

void TForm_Clr_DefineObject::AclSelectGroupExecute()
{
    if (!fEditing() || !vNew) return;
    TForm_Main_TreeView picker(this);
    // A group with sub-groups is refused in the tree, which stays open; closing it leaves the item
    // without a group.
    pConfGroupPicker(picker);
    fShowFormModal(picker);
    if (picker.vSelected) fTakeGroup(picker.fValue(QStringLiteral("RecNo")).toInt());
}

bool TForm_Clr_DefineObject::fTakeGroup(int group)
{
    ClrItemGroup found;
    if (!fClrKindGroup(group, MyEdit_CodeKind->text(), &found) || fItemGroupHasChildren(group)) return false;
    vCodeGroup = found.code;
    vRefGroup = group;
    MyEdit_RouterObject->setText(found.path);
    if (vNew) {
        MyEdit_CodeObject->setText(fProposedObjectCode(vCodeGroup));
        MyEdit_CodeObject->setCursorPosition(int(MyEdit_CodeObject->text().size()));
    }
    return true;
}

bool TForm_Clr_DefineObject::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label_CodeObject && event->type() == QEvent::MouseButtonPress) {
        pCodeList();
        return true;
    }
    if (watched == vFilterEdit && (event->type() == QEvent::Show || event->type() == QEvent::FocusIn)) {
        const bool code = vFilterEdit->Column && vFilterEdit->Column->FieldName().compare(
                                                     QLatin1String("CodeObject"), Qt::CaseInsensitive) == 0;
        vFilterEdit->setMaxLength(code ? 2 * ClrSession.ClrLenObject + 2 : 32767);
    }
    return TForm_Clr_List::eventFilter(watched, event);
}

void TForm_Clr_DefineObject::pConfCodeList(TForm_MultiList &list) const
{
    list.FormInit(QStringLiteral("Tbl_Clr_DefineObject"), QStringLiteral("لیست کالاها"),
                  QStringLiteral("CodeObject"), QStringLiteral("کد"), QStringLiteral("NameObject"),
                  QStringLiteral("عنوان"), fClrGroupItemsCondition(), {vCodeGroup, vCodeGroup}, false);
    list.ADO_MultiList->last();
}

void TForm_Clr_DefineObject::pCodeList()
{
    if (MyEdit_CodeObject->isReadOnly()) return;
    TForm_MultiList list(this);
    if (fPickRow(list, [&] { pConfCodeList(list); }))
        pTakeCode(list.ADO_MultiList->asString(QStringLiteral("CodeObject")));
}

void TForm_Clr_DefineObject::pTakeCode(const QString &code)
{
    MyEdit_CodeObject->setText(code.mid(ClrSession.ClrLenKind));
    const int size = int(MyEdit_CodeObject->text().size());
    MyEdit_CodeObject->setSelection(qMax(0, size - 1), 1);
    fSetFocus(MyEdit_CodeObject);
}

bool TForm_Clr_DefineObject::fRepeatName(const QString &name, const QString &des) const
{
    return fClrItemNameHeld(name, des, vRecNo);
}

QString TForm_Clr_DefineObject::fDesObject() const
{
    return vNew || ADO_List->isEmpty() ? QString() : ADO_List->asString(QStringLiteral("DesObject"));
}

bool TForm_Clr_DefineObject::fIsUseScruple(int unit) const
{
    return vRecNo != 0 && fClrItemUnitInUse(vRecNo, unit);
}

void TForm_Clr_DefineObject::Acl_Allow_Edit_For_SupportersExecute()
{
    if (!fEditing() || fAccessDenied(QStringLiteral("ویرایش عنوان"), 36, 0, true)) return;
    MyEdit_NameObject->setReadOnly(false);
}

bool TForm_Clr_DefineObject::fErrorDelete(bool deleting)
{
    ClrItemUse use;
    if (!fClrItemUse(vRecNo, deleting, &use)) return false;
    if (use.membership)
        pMsgInfo(use.message);
    else
        pMsgError(use.message);
    return true;
}

void TForm_Clr_DefineObject::AclEditExecute()
{
    if (ADO_List->isEmpty()) return;
    TForm_Clr_List::AclEditExecute();
    if (!fEditing()) return;
    // A used item keeps its code and title, and the main unit it is counted in.
    const bool used = fErrorDelete(false);
    MyEdit_CodeObject->setReadOnly(used);
    MyEdit_NameObject->setReadOnly(used);
    const bool unitUsed = fIsUseScruple(FieldBinder::fLookupKey(ComboBox_Scruple).toInt());
    vUse = used && unitUsed;
    ComboBox_Scruple->setEnabled(!unitUsed);
    AclShowScruple->setEnabled(ComboBox_Scruple->isEnabled());
    Form_ScrupleSecond->pSetEditable(!fIsUseScruple(Form_ScrupleSecond->fSecondUnit()));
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
    } else if (fRepeatName(MyEdit_NameObject->text(), fDesObject())) {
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
    const auto codeTaken = [this](const QString &full) { return fClrItemCodeHeld(full, vNew ? 0 : vRecNo); };
    // A code taken meanwhile: refused, but for a new item in a group, which takes the group's next code.
    if (codeTaken(MyEdit_CodeKind->text() + MyEdit_CodeObject->text())) {
        if (!vNew || vRefGroup == 0) {
            pMsgDuplicate(QStringLiteral("کد کالا"));
            fSetFocus(MyEdit_CodeObject);
            throw ActionAborted();
        }
        MyEdit_CodeObject->setText(fProposedObjectCode(vCodeGroup));
    }
    const QString code = MyEdit_CodeKind->text() + MyEdit_CodeObject->text();
    const QVariant none(QMetaType(QMetaType::Int));
    ClrItem item{
        code,
        MyEdit_NameObject->text(),
        MyEdit_LatinNameObject->text().trimmed(),
        MyEdit_TechnicalSpecs->text().trimmed(),
        MyEdit_NationalCode->text().trimmed(),
        FieldBinder::fLookupKey(ComboBox_Scruple).toInt(),
        secondUnit > 0 ? QVariant(secondUnit) : none,
        secondUnit > 0 ? fQuantityFromText(second->MyEdit_Each->text()).toString() : QStringLiteral("0"),
        secondUnit > 0 ? fQuantityFromText(second->MyEdit_Equal->text()).toString() : QStringLiteral("0"),
        second->CheckBox_Tolerance->isChecked(),
        second->CheckBox_Tolerance->isChecked() ? second->MyEdit_Tolerance->text().toInt() : 0,
        second->MyEdit_ToleranceOut->text().toInt(),
        CheckBox_Active->isChecked(),
        FieldBinder::fLookupKey(ComboBox_GoodsType).toInt(),
        {}};
    for (const TMyEdit *edit : std::as_const(Form_ControlStock->MyEdit_Limits))
        item.limits << edit->text().toInt();
    try {
        if (vNew) {
            vRecNo = fGeneratePK(QStringLiteral("dbo"), vKeyTable);
            // A new item of the fixed-asset kind is priced by specific identification.
            const QVariant stylePrice =
                MyEdit_CodeKind->text() == ClrSession.AssetKindCode ? QVariant(3) : QVariant(none);
            // The group chosen for it lists it, in the same transaction.
            pClrInsertItem(vRecNo, item, stylePrice, vRefGroup);
        } else {
            // The item as the list read it (fEditVersion): the server refuses one changed since.
            pClrUpdateItem(vRecNo, item, fEditVersion());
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
    try {
        pClrDeleteItem(vRecNo);
    } catch (const SqlError &) {
        // What still names the item past the checks above is standard data of it; the server's own words
        // follow.
        fMyMessageDlg(QStringLiteral("برای کالای موردنظر اطلاعات استاندارد تعریف شده است"),
                      MsgDlgType::Custom, {MsgDlgBtn::OK});
        throw;
    }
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

bool TForm_Clr_DefineObject::fSecondUnitAllowed()
{
    if (MyEdit_NameObject->text().trimmed().isEmpty() ||
        FieldBinder::fLookupKey(ComboBox_Scruple).toInt() <= 0) {
        pMsgInfo(QStringLiteral("ابتدا مشخصات کالا را وارد کنید"));
        return false;
    }
    if (ADO_List->value(QStringLiteral("Serial")).toInt() == 1 && !vNew) {
        pMsgInfo(QStringLiteral(" تعریف واحد سنجش دوم برای کالای سریال پذیر ،امکان پذیر نیست!"));
        return false;
    }
    return true;
}

void TForm_Clr_DefineObject::AclScrupleExecute()
{
    if (fEditing() && !vNew && vUse) {
        pMsgInfo(QStringLiteral("کالای انتخابی در عوامل فروش استفاده شده است !امکان تغییر وجود ندارد."));
        return;
    }
    if (!fSecondUnitAllowed()) return;
    if (fAccessDenied(QStringLiteral("تغییر"), 1029, vRecNo, true,
                      QStringLiteral("[dbo].[Tbl_Clr_DefineObject]")))
        return;
    Form_ScrupleSecond->MyEdit_BaseScruple->setText(ComboBox_Scruple->currentText());
    // A second unit that barcodes or document rows count in stays, as the server keeps it.
    Form_ScrupleSecond->pSetEditable(fEditing() && !fIsUseScruple(Form_ScrupleSecond->fSecondUnit()));
    fShowFormModal(*Form_ScrupleSecond);
}

void TForm_Clr_DefineObject::AclShowScrupleExecute()
{
    if (!fEditing() || !ComboBox_Scruple->isEnabled() || !fSecondUnitAllowed()) return;
    {
        TForm_Clr_DefineScruple units(this);
        fShowFormModal(units);
    }
    pFillUnits();
    pFillUnitBox(Form_ScrupleSecond->ComboBox_NameSecScruple, true);
}

void TForm_Clr_DefineObject::ToolButton_GoodsTypeClick()
{
    if (ADO_List->isEmpty() || fEditing()) return;
    const QList<int> rows = MyDBGrid_List->SelectedRows();
    if (rows.isEmpty() || fVerbDenied(Verb::Edit)) return;
    // Read before the rows are walked: each row shown fills the box with its own type.
    const int goodsType = FieldBinder::fLookupKey(ComboBox_GoodsType).toInt();
    QStringList keys;
    for (int row : rows) {
        ADO_List->setRecNo(row + 1);
        keys << ADO_List->value(QStringLiteral("RecNo")).toString();
    }
    try {
        pClrSetGoodsType(keys, goodsType);
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    pReopen();
}

void TForm_Clr_DefineObject::pReopen()
{
    pReOpenDataSet(*ADO_List, QStringLiteral("RecNo"));
    AclSearchExecute();
}

void TForm_Clr_DefineObject::AclBarCodeExecute()
{
    if (ADO_List->isEmpty() || fEditing()) return;
    TForm_Clr_ObjectBarCode barcodes(this);
    barcodes.pManageForm(vRecNo);
    fShowFormModal(barcodes);
    pReopen();
}

void TForm_Clr_DefineObject::AclCompleteInfoExecute()
{
    if (ADO_List->isEmpty() || vRecNo == 0) return;
    TForm_Clr_ObjectCompleteInfo picture(vRecNo, this);
    fShowFormModal(picture);
    if (!fEditing()) pReopen();
}

void TForm_Clr_DefineObject::AclPhysicalExecute()
{
    if (ADO_List->isEmpty() || fEditing()) return;
    if (fAccessDenied(QStringLiteral("تغییر"), 1035)) return;
    TForm_Clr_PhysicalPlace places(this);
    places.pManageForm(vRecNo);
    fShowFormModal(places);
    pReopen();
}

void TForm_Clr_DefineObject::AclGroupObjectExecute()
{
    if (ADO_List->isEmpty() || fEditing()) return;
    if (fAccessDenied(QStringLiteral("تغییر"), 1041)) return;
    TForm_Clr_GroupObject groups(this);
    groups.pManageForm(vRecNo);
    fShowFormModal(groups);
    pReopen();
}

void TForm_Clr_DefineObject::AclGroupObjectSaleExecute()
{
    if (ADO_List->isEmpty() || fEditing() || !AclGroupObjectSale->isVisible()) return;
    if (fAccessDenied(QStringLiteral("تغییر"), 3141)) return;
    Registry::fCallHook(QStringLiteral("TForm_Sal_GroupObject.pDefineObject"),
                        {vRecNo, QVariant::fromValue<QObject *>(this)});
    pReopen();
}

void TForm_Clr_DefineObject::pObjectSpecial(bool info)
{
    if (ADO_List->isEmpty() || fEditing()) return;
    ClrItemGroup group;
    if (!fClrGroupOfItem(vRecNo, &group)) {
        pMsgError(QStringLiteral("کالا در هیچ گروه کالایی قرار ندارد."));
        return;
    }
    pRunObjectSpecial(group.recNo, group.code, group.name, ADO_List->asString(QStringLiteral("NameObject")),
                      ADO_List->value(RecordVersionColumn), info);
}

void TForm_Clr_DefineObject::pRunObjectSpecial(int group, const QString &codeGroup, const QString &nameGroup,
                                               const QString &name, const QVariant &version, bool info)
{
    TForm_Clr_NewObjectSpecial form(this);
    form.vCodeGroup = codeGroup;
    form.MyEdit_Group->setText(nameGroup);
    form.Execute(group, vRecNo, info);
    // Nothing stored: the item keeps what it had. Informational values stay beside the item: its name,
    // description and code are the other specials'.
    if (form.vObjectSpecialDes.isEmpty() || info) return;
    const QString newName =
        TForm_Clr_NewObjectSpecial::fItemName(name, form.vPreviousSpecialName, form.vObjectSpecialName);
    if (fRepeatName(newName, form.vObjectSpecialDes)) {
        // The item stays as it was; its specials are to be corrected.
        fMsgYesNo(QStringLiteral("نام کالا تکراری است! اطلاعات ویژگی های کالا را بررسی و اصلاح کنید"));
        return;
    }
    if (fInTransaction([&] {
            // The item as read with its name (version): the server refuses one changed since.
            pClrSetItemSpecials(vRecNo, newName, form.vObjectSpecialDes, form.vObjectSpecialCode, version);
        }))
        pReopen();
}

void TForm_Clr_DefineObject::pDone(Verb verb)
{
    TForm_Clr_List::pDone(verb);
    if (verb != Verb::Save || !vNew || vRefGroup == 0) return;
    // The specials step of a new item in a group that has fixed specials: the item is saved already, so
    // nothing of this step undoes it.
    try {
        ClrItemGroup group;
        if (fClrGroupWithFixedSpecials(vRefGroup, &group))
            pRunObjectSpecial(vRefGroup, group.code, group.name, MyEdit_NameObject->text(),
                              fRecordVersion(QStringLiteral("clr.object"), {QString::number(vRecNo)}), false);
    } catch (const SqlError &) {
    }
}

void TForm_Clr_DefineObject::AclAttachExecute()
{
    if (ADO_List->isEmpty() || fEditing()) return;
    TForm_Main_AttachFile form(this);
    // Without the right the user is told so and the files can only be opened.
    form.vAccessEdit = !fAccessDenied(QStringLiteral("مدیریت ضمایم"), 1281, 0, true);
    form.pManagerForm(QStringLiteral("Clr"), QStringLiteral("Tbl_AttachFileDocument"),
                      QStringLiteral("RefDocument"), vRecNo, 2);
    fShowFormModal(form);
}

void TForm_Clr_DefineObject::AclCopyeNameExecute()
{
    if (!fEditing()) return;
    MyEdit_NameObject->setText(
        MyEdit_RouterObject->text().replace(QStringLiteral("->"), QStringLiteral(" ")));
}

QList<int> TForm_Clr_DefineObject::fPriorities() const
{
    return fClrBarcodePriorities();
}

void TForm_Clr_DefineObject::pSetPriority(int priority)
{
    if (priority == vPriority) return;
    vPriority = priority;
    CADO_DefineObject(ComboBox_Kind->currentData().toString());
    AclSearchExecute();
}

void TForm_Clr_DefineObject::AclRefreshExecute()
{
    if (fEditing()) return;
    const QList<int> priorities = fPriorities();
    if (priorities.size() < 2) return;
    QMenu menu(this);
    for (int priority : priorities) {
        QAction *item = menu.addAction(QStringLiteral("اولویت ") + QString::number(priority));
        item->setCheckable(true);
        item->setChecked(priority == vPriority);
        connect(item, &QAction::triggered, this, [this, priority] { pSetPriority(priority); });
    }
    const QWidget *button = vToolBar->widgetForAction(AclRefresh);
    menu.exec(button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos());
}

void TForm_Clr_DefineObject::AclSelectAllExecute()
{
    if (fEditing()) return;
    ADO_List->fetchAll();
    MyDBGrid_List->selectAll();
}

void TForm_Clr_DefineObject::AclDeleteSelectedExecute()
{
    if (ADO_List->isEmpty() || fEditing() || !Session.CompanyIsPrimary) return;
    QList<int> rows = MyDBGrid_List->SelectedRows();
    if (rows.isEmpty() || fVerbDenied(Verb::Delete)) return;
    if (fMsgDelete() != mrYes) return;
    QList<QPair<int, QString>> items;
    for (int row : std::as_const(rows)) {
        ADO_List->setRecNo(row + 1);
        items.append({ADO_List->value(QStringLiteral("RecNo")).toInt(),
                      ADO_List->asString(QStringLiteral("CodeObject"))});
    }
    // Each item on its own: what holds one, or the server's refusal, keeps it and is reported.
    QStringList refused;
    int deleted = 0;
    for (const auto &[recNo, code] : std::as_const(items)) {
        ClrItemUse use;
        if (fClrItemUse(recNo, true, &use)) {
            refused << code + QStringLiteral(": ") + use.message;
            continue;
        }
        try {
            pClrDeleteItem(recNo);
            ++deleted;
        } catch (const SqlError &e) {
            refused << code + QStringLiteral(": ") + e.text;
        }
    }
    pReadList();
    AclSearchExecute();
    if (!refused.isEmpty()) pMsgError(QStringLiteral("کالاهای زیر حذف نشدند:\n") + refused.join(u'\n'));
    if (deleted > 0) pBalloonStatus(8);
}

void TForm_Clr_DefineObject::pConfReport()
{
    // The selection goes to the server as the user's picked keys, which the list function then keeps to.
    const QList<int> rows = MyDBGrid_List->SelectedRows();
    const bool everyRow = !rows.isEmpty() && rows.size() == ADO_List->recordCount();
    QList<int> keys;
    if (!everyRow && !ADO_List->isEmpty()) {
        if (rows.size() < 2) {
            keys << fRecNo();
        } else {
            for (int row : rows)
                keys << ADO_List->valueAt(row, QStringLiteral("RecNo")).toInt();
        }
    }
    const auto clear = [] { pClrClearPickedItems(); };
    clear();
    pClrPickItems(keys);
    const SqlStatement report = fClrItemReportRows(vPriority, ComboBox_Kind->currentData().toString());
    ADO_Report->setSql(report.sql, report.values);
    ADO_Report->close();
    try {
        ADO_Report->open();
        ADO_Report->fetchAll();
    } catch (...) {
        clear();
        throw;
    }
    clear();
}

void TForm_Clr_DefineObject::pPrintMenu(bool design)
{
    const QStringList captions{QStringLiteral("کد کالا"), QStringLiteral("بارکد")};
    const QStringList templates{QStringLiteral("Rep_Clr_DefineObject"),
                                QStringLiteral("Rep_Clr_DefineObjectBarCode")};
    QString chosen;
    if (ScriptedResponder::active()) {
        // Tests answer the menu as they answer dialogs.
        chosen = ScriptedResponder::respond({QStringLiteral("Menu"), windowTitle(), {}, {}, captions, {}},
                                            captions.first());
    } else {
        QMenu menu(this);
        for (const QString &caption : captions)
            menu.addAction(caption);
        const QWidget *button = vToolBar->widgetForAction(AclPrintSetup);
        if (const QAction *item =
                menu.exec(button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos()))
            chosen = item->text();
    }
    if (captions.contains(chosen)) pPrint(templates.at(captions.indexOf(chosen)), design);
}

void TForm_Clr_DefineObject::pPrint(const QString &formName, bool design)
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    pConfReport();
    if (design)
        pReportDesignQuery(formName, windowTitle(), *ADO_Report);
    else
        pReportPreviewQuery(formName, *ADO_Report);
}

void TForm_Clr_DefineObject::AclExportToExecute()
{
    const QString title = QStringLiteral("لیست کالاها");
    if (!fExcelExportAllowed(this, title)) return;
    pConfReport();
    TMyDBGrid grid;
    pAddObjectExportColumns(&grid, ADO_Report);
    TForm_Main_ExportTo window(this);
    window.AddFieldToLisBox(ADO_Report, &grid, title, title);
    fShowFormModal(window);
    MyDBGrid_List->clearSelection();
    // The guide files name the unit keys and kind codes an imported row may use; failing them is no error.
    fWriteGuideFiles(fTempFilesFolder());
}

void TForm_Clr_DefineObject::AclExportSDFExecute()
{
    if (fEditing()) return;
    const QString path = fSaveFileDialog(this, QStringLiteral("ذخيره کالاها در فايل sdf"),
                                         QStringLiteral("فايل دستگاه شمارش (*.db)"),
                                         QStringLiteral("INVDB.db"), QStringLiteral("db"));
    if (path.isEmpty()) return;
    pScreenCursor(Qt::WaitCursor);
    QList<DeviceItem> items;
    ADO_List->fetchAll();
    for (int row = 0; row < ADO_List->recordCount(); ++row) {
        const QString barCode = ADO_List->valueAt(row, QStringLiteral("BarCode")).toString();
        if (barCode.isEmpty()) continue;
        items << DeviceItem{barCode, ADO_List->valueAt(row, QStringLiteral("NameObject")).toString(),
                            ADO_List->valueAt(row, QStringLiteral("GroupObjectCellar")).toString(),
                            ADO_List->valueAt(row, QStringLiteral("CodeObject")).toString()};
    }
    const QString error = fWriteDeviceFile(path, items);
    pScreenCursor(Qt::ArrowCursor);
    if (!error.isEmpty())
        pMsgError(error);
    else
        pMsgInfo(QStringLiteral("اطلاعات با موفقیت به ذخیره شد"));
}

void TForm_Clr_DefineObject::AclImportFromExcelExecute()
{
    if (fEditing() || fAccessDenied(QStringLiteral("ايجاد"), 1032, 0, true)) return;
    Form_MyMsgDialog()->MyDialog(
        QStringLiteral("مشخصات ستون های فایل ورودی باید به شرح زیر باشد :\r\nستون اول (A): کد کالا\r\n"
                       "کد کالا باید فاقد نوع کالا باشد\r\nبه عنوان مثال اگر کد کالا 20000001 بود،\r\n"
                       "در ستون کد کالا باید به صورت 0000001 درج شود\r\nفرمت فایل بصورت xlsx باشد"),
        {}, {}, QString::number(Session.UserCode), QString::number(Session.CompanyCode),
        TypeAlarm::msgInformation, TypeBtn::BtnOk, false);
    const QString path = fOpenFileDialog(this, QStringLiteral("ورودي از اکسل"),
                                         QStringLiteral("فايل هاي اکسل (*.xlsx *.xls)"));
    if (path.isEmpty()) return;
    pScreenCursor(Qt::WaitCursor);
    const ObjectImport result = fImportObjectsFile(path, [](const QString &error) {
        return fMsgYesNo(
                   QStringLiteral("مشکل زیر در جریان اجرای عملیات بوجود آمده است. برای ادامه \"بله\" و برای "
                                  "خاتمه  \"خیر\" را انتخاب کنید : \"\r\n") +
                   error + u'"') == mrYes;
    });
    pScreenCursor(Qt::ArrowCursor);
    if (!result.error.isEmpty()) {
        pMsgError(result.error);
        return;
    }
    if (result.refused.isEmpty())
        Form_MyMsgDialog()->MyDialog(QStringLiteral("اطلاعات با موفقیت وارد سیستم شد"), {}, {},
                                     QString::number(Session.UserCode), QString::number(Session.CompanyCode),
                                     TypeAlarm::msgInformation, TypeBtn::BtnOk, false);
    else
        Form_MyMsgDialog()->MyDialog({}, QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است"),
                                     result.refused.join(QStringLiteral("\r\n")),
                                     QString::number(Session.UserCode), QString::number(Session.CompanyCode),
                                     TypeAlarm::msgError, TypeBtn::BtnOk | TypeBtn::BtnMore, false);
    pReopen();
}
