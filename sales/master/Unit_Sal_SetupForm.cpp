#include "master/Unit_Sal_SetupForm.h"

#include "controls/Unit_UiHelpers.h"
#include "data/Unit_Access.h"
#include "forms/Unit_Messages.h"
#include "master/Unit_Sal_DefineFormData.h"
#include "master/Unit_Sal_DefineSupplier.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

namespace {
struct Setting
{
    const char *column;
    const char *caption;
    bool hidden = false;
};

// The groups' boolean settings in the order the window shows them.
const Setting RowSettings[] = {
    {"BarCode", "نمايش بارکد در رديف"},
    {"DCellar", "نمايش انبار در رديف"},
    {"ModifyAmount", "تغيير مبلغ و مقدار در فرم مبنا"},
    {"DSaleMethod", "نحوه فروش در رديف"},
    {"DDeliverySite", "مکان تحويل در رديف"},
    {"Amount", "امکان درج مبلغ در رديف فرم"},
    {"ExternalSale", "نمايش ارز در رديف"},
    {"DReceiptMethod", "نحوه دريافت در رديف", true},
    {"RejectDes", "عدم توقف در توضيحات رديف"},
    {"Tolerance", "تلورانس در رديف", true},
    {"DProject", "نمايش فعالیت در رديف"},
    {"NoDuplicateObject", "جلوگيري از کالاي تکراري در فاکتور"},
    {"RowSerial", "سریال در ردیف"},
    {"CodeSpecial", "کد ویژگی کالا"},
    {"DSaleCenter", "نمايش مرکز فروش در رديف"},
};
const Setting ControlSettings[] = {
    {"ObjectInv", "موجودي در سطح شرکت"},
    {"CellarInv", "موجودي در سطح انبار"},
    {"SaleInv", "موجودي قابل فروش"},
    {"RsvInv", "موجودي رزرو شده"},
};
const Setting HeaderSettings[] = {
    {"Extant", "بررسي کسر موجودي"},
    {"RqstObject", "درخواست کالا از انبار"},
    {"CostCenter", "انتخاب مرکز هزينه"},
    {"Treaty", "انتخاب فعالیت و قرارداد"},
    {"Serial", "شماره سريال"},
    {"DateDetection", "تاريخ پيگيري"},
    {"NoDetection", "شماره پيگيري"},
    {"PreReceipt", "اطلاعات پيش دريافت"},
    {"MultiUse", "چند بار استفاده"},
    {"FlowInv", "گردش کالا در فروش"},
    {"TransInfo", "اطلاعات حمل"},
    {"TransAddress", "اطلاعات مشتري"},
    {"CustomerBill", "حساب مشتري"},
    {"RecieveInfo", "فروش اقساطي"},
    {"Attach", "افزودن فايل ضميمه"},
    {"AddBelong", "اضافه کردن عامل  اختياري", true},
    {"Packing", "بسته بندي", true},
    {"DeliverySchedule", "زمانبندي تحويل", true},
    {"ReceiptMethod", "نحوه دريافت"},
    {"ConInfo", "اطلاعات قرارداد", true},
    {"DayNo", "شماره روزانه"},
    {"ReciveVoucher", "نمایش اسناد انبار بر مبنی خدمات فروش"},
    {"UseAllDocementList", "امکان نمایش تمام اسناد سال جاری در فرم"},
    {"UseDeliveryStatus", "نمایش وضعیت تحویل در فرم"},
};

QWidget *fScrolled(QWidget *page)
{
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(page);
    return area;
}

QButtonGroup *fRadioGroup(QWidget *owner, QBoxLayout *layout, const QStringList &captions)
{
    auto *group = new QButtonGroup(owner);
    for (int i = 0; i < captions.size(); ++i) {
        auto *radio = new QRadioButton(captions[i], owner);
        group->addButton(radio, i);
        layout->addWidget(radio);
    }
    group->button(0)->setChecked(true);
    return group;
}
} // namespace

TForm_Sal_SetupForm::TForm_Sal_SetupForm(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_SetupForm"));
    setWindowTitle(QStringLiteral("ساختار فرم فروش"));
    setLayoutDirection(Qt::RightToLeft);
    pNoQuestionOnLeaving();
    AclOk->setText(QStringLiteral("تایید"));
    for (QAction *unused :
         {AclNew, AclEdit, AclDelete, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclPrinting})
        unused->setVisible(false);

    // The boxes one under the other, or in two columns of a grid added to the layout.
    const auto addBoxes = [this](QWidget *owner, QBoxLayout *layout, const auto &settings,
                                 bool twoColumns = false) {
        auto *grid = twoColumns ? new QGridLayout : nullptr;
        if (grid) layout->addLayout(grid);
        int shown = 0;
        for (const Setting &s : settings) {
            auto *box = new QCheckBox(QString::fromUtf8(s.caption), owner);
            box->setObjectName(QStringLiteral("CheckBox_") + QLatin1String(s.column));
            vBoxes.insert(QString::fromLatin1(s.column).toLower(), box);
            if (s.hidden) {
                box->hide();
            } else if (grid) {
                grid->addWidget(box, shown / 2, shown % 2);
                ++shown;
            } else {
                layout->addWidget(box);
            }
        }
    };
    const auto addChooser = [this](QFormLayout *form, const char *column, const QString &caption,
                                   const QStringList &items, int offset) {
        auto *combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("ComboBox_") + QLatin1String(column));
        combo->addItems(items);
        vChoosers.insert(QString::fromLatin1(column).toLower(), {combo, offset});
        form->addRow(caption, combo);
    };

    // Row details.
    auto *rowPage = new QWidget;
    auto *rowLayout = new QHBoxLayout(rowPage);
    auto *rowBox = new QGroupBox(QStringLiteral(" جزئيات رديف "), rowPage);
    auto *rowBoxes = new QVBoxLayout(rowBox);
    addBoxes(rowBox, rowBoxes, RowSettings, true);
    fBox(QStringLiteral("Amount"))
        ->setToolTip(QStringLiteral("در صورت عدم انتخاب اين گزينه اين فرم به صورت تعدادي عمل خواهد کرد."));
    rowBoxes->addStretch();
    auto *choosers = new QFormLayout;
    addChooser(choosers, "StartColumn", QStringLiteral("محل قرارگيري نشانگر در رديف :"),
               {QStringLiteral("نوع محصول"), QStringLiteral("کد انبار"), QStringLiteral("عنوان انبار"),
                QStringLiteral("بارکد"), QStringLiteral("کد کالا"), QStringLiteral("عنوان کالا")},
               3);
    addChooser(choosers, "DScruple", QStringLiteral("واحد سنجش پيش فرض :"),
               {QStringLiteral("هيچکدام"), QStringLiteral("اصلي"), QStringLiteral(" فرعي")}, 0);
    addChooser(choosers, "BaseScruple", QStringLiteral("مبناي واحد سنجش :"),
               {QStringLiteral("هيچکدام"), QStringLiteral("کالا"), QStringLiteral("بارکد")}, 0);
    addChooser(choosers, "DefaultService", QStringLiteral("سرویس پیش فرض:"),
               {QStringLiteral("کالا"), QStringLiteral("خدمات")}, 1);
    QStringList patterns;
    for (int i = 1; i <= 20; ++i)
        patterns << QString::number(i);
    addChooser(choosers, "TemplateNo", QStringLiteral("الگوی فرم:"), patterns, 0);
    auto *chooserBox = new QWidget(rowPage);
    auto *chooserLayout = new QVBoxLayout(chooserBox);
    chooserLayout->addLayout(choosers);
    chooserLayout->addStretch();
    rowLayout->addWidget(rowBox);
    rowLayout->addWidget(chooserBox);

    // Header details, with the warehouse's inventory kinds and the suppliers.
    auto *headPage = new QWidget;
    auto *headLayout = new QHBoxLayout(headPage);
    auto *headBox = new QGroupBox(QStringLiteral(" جزئيات بالاي فرم "), headPage);
    auto *headBoxes = new QVBoxLayout(headBox);
    addBoxes(headBox, headBoxes, HeaderSettings, true);
    pMarkKeptOnly(fBox(QStringLiteral("CustomerBill"))); // stored, governing nothing
    auto *account = new QHBoxLayout;
    addBoxes(headBox, account, std::initializer_list<Setting>{{"CustomerAccount", "مانده حساب مشتری"}});
    RadioGroup_CustomerAccountKind =
        fRadioGroup(headBox, account, {QStringLiteral("بر اساس حسابداری"), QStringLiteral("بر اساس فروش")});
    headBoxes->addLayout(account);
    auto *essence = new QGroupBox(QStringLiteral("ماهیت در حساب مشتری"), headBox);
    auto *essenceLayout = new QHBoxLayout(essence);
    RadioGroup_EssenceAccount =
        fRadioGroup(essence, essenceLayout, {QStringLiteral("بدهکار"), QStringLiteral("بستانکار")});
    headBoxes->addWidget(essence);
    headBoxes->addStretch();
    auto *sideBox = new QWidget(headPage);
    auto *side = new QVBoxLayout(sideBox);
    addBoxes(sideBox, side, std::initializer_list<Setting>{{"Cellar", "نوع موجودی:"}});
    CheckListBox_CellarKind = new QListWidget(sideBox);
    CheckListBox_CellarKind->setObjectName(QStringLiteral("CheckListBox_CellarKind"));
    side->addWidget(CheckListBox_CellarKind, 1);
    addBoxes(
        sideBox, side,
        std::initializer_list<Setting>{{"UseSupplier", "تآمین کنندگان:"},
                                       {"UseSupplierAsFormal", "استفاده تامین کننده بعنوان تفضیلی فروش"}});
    BitBtn_UseSupplierList = new QPushButton(QStringLiteral(" تامین کنندگان"), sideBox);
    side->addWidget(BitBtn_UseSupplierList);
    Label_HintRqstObject = new QLabel(
        QStringLiteral("توجه!   گزينـه درخواست کـالا از انبــار فقط بــراي فرم هاي عادي قابل استفاده است."),
        sideBox);
    Label_HintRqstObject->setWordWrap(true);
    Label_HintRqstObject->hide();
    side->addWidget(Label_HintRqstObject);
    headLayout->addWidget(headBox);
    headLayout->addWidget(sideBox);

    // Control figures and the customer credit control.
    auto *controlPage = new QWidget;
    auto *controlLayout = new QVBoxLayout(controlPage);
    auto *controlBox = new QGroupBox(QStringLiteral(" اطلاعات کنترلي "), controlPage);
    auto *controlBoxes = new QVBoxLayout(controlBox);
    addBoxes(controlBox, controlBoxes, ControlSettings);
    auto *kindBox = new QGroupBox(QStringLiteral(" نوع کنترل حد اعتبار مشتري "), controlPage);
    auto *kindLayout = new QHBoxLayout(kindBox);
    // Position 0 is "warning only": Warning = 1.
    RadioGroup_Warning = fRadioGroup(
        kindBox, kindLayout, {QStringLiteral("در حد هشدار"), QStringLiteral("جلوگيري از ادامه عمليات")});
    auto *timeBox = new QGroupBox(QStringLiteral(" زمان کنترل حد اعتبار مشتري "), controlPage);
    auto *timeLayout = new QHBoxLayout(timeBox);
    addBoxes(timeBox, timeLayout,
             std::initializer_list<Setting>{{"Interim", "موقت", true}, {"Conf", "تاييد"}});
    GroupBox_CreditTime = timeBox;
    Label_CreditHint =
        new QLabel(QStringLiteral("حد اعتبار مشتری فقط در فرمهای از نوع «فاکتور فروش» کنترل می "
                                  "شود؛ نوع فرم در «معرفی فرم فروش» تعیین می شود."),
                   controlPage);
    Label_CreditHint->setWordWrap(true);
    controlLayout->addWidget(controlBox);
    controlLayout->addWidget(kindBox);
    controlLayout->addWidget(timeBox);
    controlLayout->addWidget(Label_CreditHint);
    controlLayout->addStretch();

    PageControl = new QTabWidget(this);
    PageControl->addTab(fScrolled(rowPage), QStringLiteral(" نمايش اطلاعات در فرم"));
    PageControl->addTab(fScrolled(headPage), QStringLiteral(" جزئيات بالاي فرم "));
    PageControl->addTab(fScrolled(controlPage), QStringLiteral(" اطلاعات کنترلي "));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclOk, AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(PageControl, 1);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this,
            [this] { Label_HintRqstObject->setVisible(!Label_HintRqstObject->isVisible()); });
    for (const char *column : {"Cellar", "Treaty", "UseSupplier", "Interim", "Conf"})
        connect(fBox(QLatin1String(column)), &QCheckBox::toggled, this, [this] { pEnableDependants(); });
    // A warehouse is offered only by the company's inventory kinds.
    connect(fBox(QStringLiteral("Cellar")), &QCheckBox::clicked, this, [this](bool ticked) {
        if (ticked && CheckListBox_CellarKind->count() == 0)
            pMsgError(QStringLiteral("لطفاً در قسمت انبار پیش فرض موجودی ها را معرفی نمایید!"));
    });
    connect(BitBtn_UseSupplierList, &QPushButton::clicked, this, [this] {
        if (fAccessDenied(QStringLiteral("مشاهده"), 3090)) return;
        TForm_Sal_DefineSupplier suppliers(this);
        suppliers.exec();
    });
    AclOk->setEnabled(true);
    pWatchChoices([this] {
        QVariantList kinds;
        for (const int kind : fKinds())
            kinds << kind;
        return QVariant(QVariantList{fSettings(), kinds});
    });
    resize(900, 620);
}

void TForm_Sal_SetupForm::pManagerForm(int recNo)
{
    vRecNo = recNo;
    const SalFormSetupRow form = fSalFormSetupRow(recNo);
    vVersion = form.version;
    if (form.row.isEmpty()) return;
    const QSqlRecord &row = form.row;
    const auto value = [&row](const QString &column) { return row.value(column); };
    setWindowTitle(QStringLiteral("ساختار فرم ") + value(QStringLiteral("formname")).toString());
    for (auto it = vBoxes.cbegin(); it != vBoxes.cend(); ++it)
        it.value()->setChecked(value(it.key()).toInt() == 1);
    for (auto it = vChoosers.cbegin(); it != vChoosers.cend(); ++it) {
        const int position = value(it.key()).toInt() - it.value().second;
        it.value().first->setCurrentIndex(position >= 0 && position < it.value().first->count()
                                              ? position
                                              : (it.key() == QLatin1String("startcolumn") ? 1 : 0));
    }
    RadioGroup_CustomerAccountKind->button(value(QStringLiteral("customeraccountkind")).toInt() == 1 ? 1 : 0)
        ->setChecked(true);
    RadioGroup_EssenceAccount->button(value(QStringLiteral("essenceaccount")).toInt() == 1 ? 1 : 0)
        ->setChecked(true);
    RadioGroup_Warning->button(value(QStringLiteral("warning")).toInt() == 1 ? 0 : 1)->setChecked(true);

    CheckListBox_CellarKind->clear();
    for (const SalFormCellarKind &kind : fSalFormCellarKinds(recNo)) {
        auto *item = new QListWidgetItem(kind.code + QStringLiteral(" - ") + kind.name, CheckListBox_CellarKind);
        item->setData(Qt::UserRole, kind.recNo);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(kind.chosen ? Qt::Checked : Qt::Unchecked);
    }

    // The goods request and the customer-account side belong to normal forms only.
    const bool normal = qMax(1, value(QStringLiteral("indexspecial")).toInt()) == 1;
    fBox(QStringLiteral("RqstObject"))->setEnabled(normal);
    RadioGroup_EssenceAccount->button(0)->parentWidget()->setEnabled(normal);
    // The customer's credit is weighed on sale invoices only: on another form its control would be kept and
    // never applied (the save refuses it).
    const bool invoice = value(QStringLiteral("indexspecial")).toInt() == 2;
    if (!invoice)
        for (const char *column : {"Interim", "Conf"})
            fBox(QString::fromLatin1(column))->setChecked(false);
    GroupBox_CreditTime->setEnabled(invoice);
    Label_CreditHint->setVisible(!invoice);
    if (normal) {
        Timer1->stop();
        Label_HintRqstObject->hide();
    } else {
        Timer1->start();
    }
    pEnableDependants();
    pKeepChoices();
}

void TForm_Sal_SetupForm::pEnableDependants()
{
    const bool cellar = fBox(QStringLiteral("Cellar"))->isChecked();
    fBox(QStringLiteral("DCellar"))->setEnabled(cellar);
    CheckListBox_CellarKind->setEnabled(cellar);
    fBox(QStringLiteral("DProject"))->setEnabled(fBox(QStringLiteral("Treaty"))->isChecked());
    const bool supplier = fBox(QStringLiteral("UseSupplier"))->isChecked();
    fBox(QStringLiteral("UseSupplierAsFormal"))->setEnabled(supplier);
    BitBtn_UseSupplierList->setEnabled(supplier);
    const bool credit =
        fBox(QStringLiteral("Interim"))->isChecked() || fBox(QStringLiteral("Conf"))->isChecked();
    for (QAbstractButton *radio : RadioGroup_Warning->buttons())
        radio->setEnabled(credit);
}

QVariantMap TForm_Sal_SetupForm::fSettings() const
{
    QVariantMap settings;
    for (auto it = vBoxes.cbegin(); it != vBoxes.cend(); ++it)
        settings.insert(it.key(), it.value()->isChecked() ? 1 : 0);
    for (auto it = vChoosers.cbegin(); it != vChoosers.cend(); ++it)
        settings.insert(it.key(), it.value().first->currentIndex() + it.value().second);
    settings.insert(QStringLiteral("customeraccountkind"), RadioGroup_CustomerAccountKind->checkedId());
    settings.insert(QStringLiteral("essenceaccount"), RadioGroup_EssenceAccount->checkedId());
    settings.insert(QStringLiteral("warning"), RadioGroup_Warning->checkedId() == 0 ? 1 : 0);
    return settings;
}

QList<int> TForm_Sal_SetupForm::fKinds() const
{
    QList<int> kinds;
    for (int i = 0; i < CheckListBox_CellarKind->count(); ++i)
        if (CheckListBox_CellarKind->item(i)->checkState() == Qt::Checked)
            kinds << CheckListBox_CellarKind->item(i)->data(Qt::UserRole).toInt();
    return kinds;
}

void TForm_Sal_SetupForm::AclOkExecute()
{
    if (fBox(QStringLiteral("Cellar"))->isChecked() && fKinds().isEmpty()) {
        pMsgError(QStringLiteral("در ساختار فرم تیک انبار خورده است ولی انباری انتخاب نشده است"));
        return;
    }
    const QString settings = QString::fromUtf8(
        QJsonDocument(QJsonObject::fromVariantMap(fSettings())).toJson(QJsonDocument::Compact));
    if (!fInTransaction([&] {
            pSalSaveFormSetup(vRecNo, settings, fKinds(), vVersion);
        }))
        return;
    accept();
}

void TForm_Sal_SetupForm::AclExitExecute()
{
    reject();
}
