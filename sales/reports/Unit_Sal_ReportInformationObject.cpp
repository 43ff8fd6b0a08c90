#include "reports/Unit_Sal_ReportInformationObject.h"
#include "reports/Unit_Sal_ReportInformationObjectData.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/TreeModel.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_TreeView.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "reports/Unit_Clr_Reports.h"
#include "reports/Unit_Sal_CircuitWithSpecials.h"
#include "items/Unit_Clr_DefineObjectData.h"
#include "reports/Unit_Sal_GoodsReports.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Unit_Numbers.h"
#include "text/Unit_SolarCalendar.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

namespace {
const QString StatusTemplate = QStringLiteral("Rep_Sal_ReportInformationObject");
const TreeSource ItemGroups{"Tbl_Clr_DefineGroupObject", "RecNo", "NameGroup", "RNChild"};

TMyEdit *fReadOnlyBox(QWidget *parent, const char *name)
{
    auto *edit = new TMyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    edit->setFixedWidth(140);
    return edit;
}
} // namespace

TForm_Sal_ReportInformationObject::TForm_Sal_ReportInformationObject(QWidget *parent) : TFormBase(parent)
{
    ADO_Report = fReportWindow(this, QStringLiteral("Form_Sal_ReportInformationObject"),
                               QStringLiteral("نمايش وضعيت کالا"), QStringLiteral("Radif"));
    pBrowseOnly();
    pNoQuestionOnLeaving();
    ADO_Special = new DataSet(this);
    Period = new TFiscalPeriod(this, Session.FiscalYearStart, fReportEndDate());

    // The status tab.
    MyDBGrid_Report = new TMyDBGrid(this);
    MyDBGrid_Report->setObjectName(QStringLiteral("MyDBGrid_Report"));
    MyDBGrid_Report->SetDataSource(ADO_Report);
    MyDBGrid_Report->SetReadOnly(true);
    MyDBGrid_Report->SetShowFilterBar(true);
    static const struct
    {
        const char *field;
        const char *caption;
        bool number;
    } columns[] = {{"Radif", "ردیف", false},
                   {"CodeObject", "کد کالا", false},
                   {"NameObject", "نام کالا", false},
                   {"LatinNameObject", "نام لاتین", false},
                   {"NamePhysical", "محل فیزیکی", false},
                   {"TechnicalSpecs", "مشخصات فنی", false},
                   {"NameScruple", "واحد اصلی", false},
                   {"NameSecondScruple", "واحد فرعی", false},
                   {"BarCode", "بارکد", false},
                   {"SecBarCode", "بارکد فرعی", false},
                   {"SActive", "فعال", false},
                   {"GroupObjectCellar", "گروه کالا انبار", false},
                   {"GroupObjectSale", "گروه کالای فروش", false},
                   {"PriValue", "موجودی کل", true},
                   {"Rate", "فی آخرین اعلامیه", true},
                   {"CellarPriValue", "موجوی در سطح  انبار", true},
                   {"LastbuyRate", "آخرین نرخ خرید", true}};
    for (const auto &c : columns) {
        TColumn *column = MyDBGrid_Report->Columns().Add();
        column->SetFieldName(QLatin1String(c.field));
        column->Title().SetCaption(QString::fromUtf8(c.caption));
        if (c.number) column->SetUseSaparator(true);
    }
    connect(ADO_Report, &DataSet::currentChanged, this, [this] { ADO_ReportAfterScroll(); });

    MyEdit_Tot = fReadOnlyBox(this, "MyEdit_Tot");
    MyEdit_Originalvalue = fReadOnlyBox(this, "MyEdit_Originalvalue");
    MyEdit_ReturnValue = fReadOnlyBox(this, "MyEdit_ReturnValue");
    MyEdit_TotValue = fReadOnlyBox(this, "MyEdit_TotValue");
    Image_Object = new QLabel(this);
    Image_Object->setObjectName(QStringLiteral("Image_Object"));
    Image_Object->setFixedSize(160, 140);
    Image_Object->setFrameShape(QFrame::Box);
    Image_Object->setAlignment(Qt::AlignCenter);
    auto *side = new QFormLayout;
    side->addRow(QStringLiteral("بهای تمام شده:"), MyEdit_Tot);
    side->addRow(QStringLiteral("مقدار فروش:"), MyEdit_Originalvalue);
    side->addRow(QStringLiteral("مقدار فروش برگشتی:"), MyEdit_ReturnValue);
    side->addRow(QStringLiteral("مقدار خالص فروش:"), MyEdit_TotValue);
    side->addRow(Image_Object);

    // The selection panel: one list at a time, its ticks kept while the window is open.
    Panel_Filter = new QWidget(this);
    Panel_Filter->setObjectName(QStringLiteral("Panel_Filter"));
    Panel_Filter->setVisible(false);
    ComboBox_FilterKind = new QComboBox(Panel_Filter);
    ComboBox_FilterKind->setObjectName(QStringLiteral("ComboBox_FilterKind"));
    ComboBox_FilterKind->addItems({QStringLiteral("محل فیزیکی"), QStringLiteral("گروه کالا(فروش)"),
                                   QStringLiteral("کالا"), QStringLiteral("بارکد")});
    ListBox_Filter = new QListWidget(Panel_Filter);
    ListBox_Filter->setObjectName(QStringLiteral("ListBox_Filter"));
    CheckBox_SelectAll = new QCheckBox(QStringLiteral("انتخاب همه"), Panel_Filter);
    auto *applyPanel = new QPushButton(QStringLiteral("اعمال فیلتر"), Panel_Filter);
    applyPanel->setObjectName(QStringLiteral("Button_ApplyFilter"));
    auto *cancelPanel = new QPushButton(QStringLiteral("لغو فیلتر"), Panel_Filter);
    cancelPanel->setObjectName(QStringLiteral("Button_CancelFilter"));
    auto *closePanel = new QPushButton(QStringLiteral("بستن"), Panel_Filter);
    auto *panelTop = new QHBoxLayout;
    panelTop->addWidget(new QLabel(QStringLiteral("نوع فیلتر"), Panel_Filter));
    panelTop->addWidget(ComboBox_FilterKind, 1);
    panelTop->addWidget(CheckBox_SelectAll);
    auto *panelButtons = new QHBoxLayout;
    panelButtons->addWidget(applyPanel);
    panelButtons->addWidget(cancelPanel);
    panelButtons->addWidget(closePanel);
    auto *panelLayout = new QVBoxLayout(Panel_Filter);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addLayout(panelTop);
    panelLayout->addWidget(ListBox_Filter, 1);
    panelLayout->addLayout(panelButtons);
    Panel_Filter->setFixedWidth(300);
    connect(ComboBox_FilterKind, &QComboBox::currentIndexChanged, this,
            [this](int list) { pShowList(list); });
    connect(CheckBox_SelectAll, &QCheckBox::clicked, this, [this](bool all) {
        for (int i = 0; i < ListBox_Filter->count(); ++i)
            ListBox_Filter->item(i)->setCheckState(all ? Qt::Checked : Qt::Unchecked);
    });
    connect(applyPanel, &QPushButton::clicked, this, [this] { pApplyPanel(false); });
    connect(cancelPanel, &QPushButton::clicked, this, [this] { pApplyPanel(true); });
    connect(closePanel, &QPushButton::clicked, this, [this] {
        pKeepTicks();
        Panel_Filter->setVisible(false);
    });

    auto *statusPage = new QWidget(this);
    auto *periodBox = new QGroupBox(QStringLiteral("       محدوده اسناد"), statusPage);
    auto *periodLayout = new QHBoxLayout(periodBox);
    periodLayout->addLayout(Period->fLayout(periodBox));
    auto *applyStatus = new QPushButton(QStringLiteral("اعمال فيلتر"), periodBox);
    applyStatus->setObjectName(QStringLiteral("Button_ApplyStatus"));
    connect(applyStatus, &QPushButton::clicked, this, [this] { CADO_Report(); });
    periodLayout->addWidget(applyStatus);
    periodLayout->addStretch(1);
    auto *statusBody = new QHBoxLayout;
    statusBody->addWidget(Panel_Filter);
    statusBody->addWidget(MyDBGrid_Report, 1);
    statusBody->addLayout(side);
    auto *statusLayout = new QVBoxLayout(statusPage);
    statusLayout->addWidget(periodBox);
    statusLayout->addLayout(statusBody, 1);

    // The attributes tab.
    auto *specialPage = new QWidget(this);
    MyEdit_NameGroup = new TMyEdit(specialPage);
    MyEdit_NameGroup->setObjectName(QStringLiteral("MyEdit_NameGroup"));
    MyEdit_NameGroup->setReadOnly(true);
    auto *selectGroup = new QPushButton(QStringLiteral("..."), specialPage);
    selectGroup->setObjectName(QStringLiteral("BitBtn_SelectGroup"));
    selectGroup->setToolTip(QStringLiteral("گروه بندي کالا"));
    CheckBox_AllPrice =
        new QCheckBox(QStringLiteral("نمایش کالاهایی که بیش از یک اعلامیه قیمت دارند"), specialPage);
    auto *applySpecial = new QPushButton(QStringLiteral("اعمال فيلتر"), specialPage);
    applySpecial->setObjectName(QStringLiteral("Button_ApplySpecial"));
    Edit_Search = new QLineEdit(specialPage);
    Edit_Search->setPlaceholderText(QStringLiteral("جستجو"));
    MyEdit_Count = fReadOnlyBox(specialPage, "MyEdit_Count");
    MyEdit_Count->setFixedWidth(80);
    MyDBGrid_SpecialObject = new TMyDBGrid(specialPage);
    MyDBGrid_SpecialObject->setObjectName(QStringLiteral("MyDBGrid_SpecialObject"));
    MyDBGrid_SpecialObject->SetDataSource(ADO_Special);
    MyDBGrid_SpecialObject->SetReadOnly(true);
    MyDBGrid_SpecialObject->SetShowFilterBar(true);
    connect(selectGroup, &QPushButton::clicked, this, [this, applySpecial] {
        TForm_Main_TreeView picker(this);
        picker.setWindowTitle(QStringLiteral("گروه بندي کالا"));
        picker.pConfTreeView(ItemGroups);
        picker.pSetParam(QStringLiteral("CodeGroup"), QStringLiteral("کد گروه"));
        picker.exec();
        if (!picker.vSelected) return;
        pSetGroup(picker.fValue(QStringLiteral("RecNo")).toInt(),
                  picker.fValue(QStringLiteral("NameGroup")).toString());
        applySpecial->setFocus();
    });
    connect(CheckBox_AllPrice, &QCheckBox::clicked, applySpecial,
            [applySpecial] { applySpecial->setFocus(); });
    connect(applySpecial, &QPushButton::clicked, this, [this] { CADO_Special(); });
    connect(Edit_Search, &QLineEdit::textEdited, this, [this](const QString &typed) {
        const QString text = SalGoodsReports::fSearchText(typed);
        if (text != typed) {
            Edit_Search->setText(text);
            Edit_Search->setCursorPosition(int(text.size()));
        }
        const QString folded = text.trimmed().toLower();
        if (!ADO_Special->isOpen()) return;
        if (folded.isEmpty()) {
            ADO_Special->clearFilter();
        } else {
            ADO_Special->setFilter([folded](const QVariantList &row) {
                for (const QVariant &value : row)
                    if (SalGoodsReports::fSearchText(value.toString()).toLower().contains(folded))
                        return true;
                return false;
            });
        }
        MyEdit_Count->setText(QString::number(ADO_Special->recordCount()));
    });
    auto *specialTop = new QHBoxLayout;
    specialTop->addWidget(new QLabel(QStringLiteral("گروه کالا :"), specialPage));
    specialTop->addWidget(MyEdit_NameGroup, 1);
    specialTop->addWidget(selectGroup);
    specialTop->addWidget(CheckBox_AllPrice);
    specialTop->addWidget(applySpecial);
    auto *specialBottom = new QHBoxLayout;
    specialBottom->addWidget(Edit_Search, 1);
    specialBottom->addWidget(new QLabel(QStringLiteral("تعداد:"), specialPage));
    specialBottom->addWidget(MyEdit_Count);
    auto *specialLayout = new QVBoxLayout(specialPage);
    specialLayout->addLayout(specialTop);
    specialLayout->addWidget(MyDBGrid_SpecialObject, 1);
    specialLayout->addLayout(specialBottom);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->addTab(statusPage, QStringLiteral("وضعيت"));
    PageControl->addTab(specialPage, QStringLiteral("ويژگيها"));

    QAction *filter = fAddAction("AclFilter", QStringLiteral("فيلتر خاص"), [this] { AclFilterExecute(); });
    QAction *circuit =
        fAddAction("AclCircuitWithSpecials", QStringLiteral("گردش فروش کالا و ویژگی ها"), [this] {
            TForm_Sal_CircuitWithSpecials form(this);
            fShowFormModal(form);
        });
    auto print = [this](int mode) {
        const SqlStatement report = fReport();
        pReportRows(this, mode, StatusTemplate, windowTitle(), report.sql, report.values);
    };
    AclPrinting->setText(QStringLiteral("چاپ"));
    connect(AclPrinting, &QAction::triggered, this, [print] { print(1); });
    QAction *preview = fAddAction(
        "AclPrintPreview", QStringLiteral("نمايش"), [print] { print(2); },
        QKeySequence(Qt::CTRL | Qt::Key_P));
    QAction *design = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [print] { print(3); });
    QAction *exportTo = fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] {
        if (PageControl->currentIndex() == 1)
            pExportList(this, ADO_Special, MyDBGrid_SpecialObject, QStringLiteral("وییژگیها"),
                        QStringLiteral("پيش بيني سفارش"));
        else
            pExportList(this, ADO_Report, MyDBGrid_Report, QStringLiteral("پيش بيني سفارش"),
                        QStringLiteral("پيش بيني سفارش"));
    });
    AclExit->setText(QStringLiteral("خروج"));
    auto *toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addActions({filter, circuit, AclPrinting, preview, design, exportTo, AclExit});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(PageControl, 1);
    setDataSet(ADO_Report);
    resize(1300, 680);
}

TForm_Sal_ReportInformationObject::~TForm_Sal_ReportInformationObject()
{
    setDataSet(nullptr);
}

QVariant TForm_Sal_ReportInformationObject::fTicked(int list) const
{
    QList<int> keys;
    for (const Choice &choice : vChoices.value(list))
        if (choice.Selected) keys << choice.RecNo;
    return keys.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(fSqlIntArray(keys));
}

SqlStatement TForm_Sal_ReportInformationObject::fReport() const
{
    return fSalGoodsStatus(Period->fStart(), Period->fEnd(), fTicked(0), fTicked(1), fTicked(2), fTicked(3));
}

SqlStatement TForm_Sal_ReportInformationObject::fSpecials() const
{
    return fSalGoodsSpecials(vRefGroup.toInt(), CheckBox_AllPrice->isChecked(), fTicked(2), fTicked(3));
}

void TForm_Sal_ReportInformationObject::CADO_Report()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The side panel follows the user's moves, not the opening itself.
    vOpening = true;
    const SqlStatement report = fReport();
    fOpenReport(ADO_Report, report.sql, report.values);
    vOpening = false;
    QApplication::restoreOverrideCursor();
}

void TForm_Sal_ReportInformationObject::ADO_ReportAfterScroll()
{
    if (vOpening || !ADO_Report->isOpen() || ADO_Report->isEmpty()) return;
    const QVariant object = ADO_Report->value(QStringLiteral("RNObject"));
    const auto number = [](const QVariant &value) {
        return value.isNull() ? QString() : fFormatNumber(value.toDouble());
    };
    try {
        const std::optional<QVariantList> summary = fSalGoodsSaleSummary(object, Period->fStart(), Period->fEnd());
        if (summary) {
            MyEdit_Tot->setText(number(summary->at(0)));
            MyEdit_Originalvalue->setText(number(summary->at(1)));
            MyEdit_ReturnValue->setText(number(summary->at(2)));
            MyEdit_TotValue->setText(number(summary->at(3)));
        }
        QPixmap picture;
        const QByteArray stored = fClrItemPicture(object.toInt());
        if (!stored.isNull()) picture.loadFromData(stored);
        Image_Object->setPixmap(picture.isNull() ? QPixmap()
                                                 : picture.scaled(Image_Object->size(), Qt::KeepAspectRatio));
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Sal_ReportInformationObject::pSetGroup(int recNo, const QString &name)
{
    vRefGroup = recNo > 0 ? QString::number(recNo) : QString();
    MyEdit_NameGroup->setText(recNo > 0 ? name : QString());
}

void TForm_Sal_ReportInformationObject::CADO_Special()
{
    if (vRefGroup.isEmpty()) {
        pMsgError(QStringLiteral("هیچ گروه کالایی انتخاب نشده !"));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SqlStatement specials = fSpecials();
    SalGoodsReports::fOpenSpecialRows(ADO_Special, MyDBGrid_SpecialObject, specials.sql, specials.values, 80);
    MyEdit_Count->setText(ADO_Special->isOpen() ? QString::number(ADO_Special->recordCount()) : QString());
    QApplication::restoreOverrideCursor();
}

void TForm_Sal_ReportInformationObject::pFillChoices()
{
    if (!vChoices.isEmpty()) return;
    try {
        for (int list = 0; list < 4; ++list) {
            QList<Choice> &choices = vChoices[list];
            for (const SalGoodsChoice &choice : fSalGoodsChoices(list))
                choices.append({choice.recNo, choice.code, choice.name, false});
        }
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
}

void TForm_Sal_ReportInformationObject::pKeepTicks()
{
    if (vShownList < 0) return;
    QList<Choice> &choices = vChoices[vShownList];
    for (int i = 0; i < ListBox_Filter->count() && i < choices.size(); ++i)
        choices[i].Selected = ListBox_Filter->item(i)->checkState() == Qt::Checked;
}

void TForm_Sal_ReportInformationObject::pShowList(int list)
{
    pKeepTicks();
    ListBox_Filter->clear();
    vShownList = list;
    for (const Choice &choice : vChoices.value(list)) {
        auto *item = new QListWidgetItem(choice.Code + QStringLiteral(" - ") + choice.Name, ListBox_Filter);
        item->setCheckState(choice.Selected ? Qt::Checked : Qt::Unchecked);
    }
}

void TForm_Sal_ReportInformationObject::AclFilterExecute()
{
    vAttributesFilter = PageControl->currentIndex() == 1;
    if (vAttributesFilter && MyEdit_NameGroup->text().isEmpty()) {
        pMsgError(QStringLiteral("ابتدا گروه کالا را مشخص کنید"));
        findChild<QPushButton *>(QStringLiteral("BitBtn_SelectGroup"))->setFocus();
        return;
    }
    pFillChoices();
    if (vAttributesFilter) PageControl->setCurrentIndex(0);
    vShownList = -1;
    const int list = vAttributesFilter ? 2 : std::max(0, ComboBox_FilterKind->currentIndex());
    {
        const QSignalBlocker blocker(ComboBox_FilterKind);
        ComboBox_FilterKind->setCurrentIndex(list);
    }
    pShowList(list);
    Panel_Filter->setVisible(true);
}

void TForm_Sal_ReportInformationObject::pApplyPanel(bool clear)
{
    pKeepTicks();
    if (clear)
        for (QList<Choice> &choices : vChoices)
            for (Choice &choice : choices)
                choice.Selected = false;
    Panel_Filter->setVisible(false);
    if (vAttributesFilter) {
        PageControl->setCurrentIndex(1);
        CADO_Special();
    } else {
        CADO_Report();
    }
}
