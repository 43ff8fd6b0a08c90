#include "costing/Unit_Clr_StylePrice.h"

#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "costing/Unit_Clr_StylePriceData.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"
#include "session/Unit_Main_PrintSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
const QStringList Styles{QStringLiteral("ميانگين موزون متحرك"), QStringLiteral("FIFO"),
                         QStringLiteral("شناسايي ويژه")};
} // namespace

TForm_Clr_StylePrice::TForm_Clr_StylePrice(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Clr_StylePrice"));
    setWindowTitle(QStringLiteral("روشهاي قيمت گذاري کالا"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("انواع موجودي :"), this));
    ComboBox_Kind = new QComboBox(this);
    ComboBox_Kind->setObjectName(QStringLiteral("ComboBox_Kind"));
    ComboBox_Kind->addItem(QStringLiteral("همه انواع موجودی"), QString());
    for (const KeyName &kind : fClrStylePriceKinds())
        ComboBox_Kind->addItem(kind.name, kind.key.toString());
    top->addWidget(ComboBox_Kind);
    top->addStretch();
    Button_Edit = new QPushButton(QStringLiteral("ويرايش"), this);
    Button_Edit->setObjectName(QStringLiteral("Button_Edit"));
    Button_Ok = new QPushButton(QStringLiteral("ثبت"), this);
    Button_Ok->setObjectName(QStringLiteral("Button_Ok"));
    Button_Undo = new QPushButton(QStringLiteral("انصراف"), this);
    Button_Undo->setObjectName(QStringLiteral("Button_Undo"));
    top->addWidget(Button_Edit);
    top->addWidget(Button_Ok);
    top->addWidget(Button_Undo);
    Button_Print = new QPushButton(QStringLiteral("چاپ"), this);
    Button_Print->setObjectName(QStringLiteral("Button_Print"));
    top->addWidget(Button_Print);
    Button_Design = new QPushButton(QStringLiteral("طراحی"), this);
    Button_Design->setObjectName(QStringLiteral("Button_Design"));
    top->addWidget(Button_Design);
    Button_SelectAll = new QPushButton(QStringLiteral("انتخاب همه"), this);
    Button_SelectAll->setObjectName(QStringLiteral("Button_SelectAll"));
    top->addWidget(Button_SelectAll);
    layout->addLayout(top);
    ADO_ListObject = new DataSet(this);
    MyDBGrid_ListObject = fListGrid(ADO_ListObject,
                                    {{QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                                     {QStringLiteral("NameObject"), QStringLiteral("نام کالا")},
                                     {QStringLiteral("NameKind"), QStringLiteral("نوع موجودي")},
                                     {QStringLiteral("NameStyle"), QStringLiteral("روشهاي قيمت گذاري")},
                                     {QStringLiteral("NameStandard"), QStringLiteral("استاندارد")}},
                                    this);
    MyDBGrid_ListObject->setObjectName(QStringLiteral("MyDBGrid_ListObject"));
    MyDBGrid_ListObject->SetOptions(MyDBGrid_ListObject->Options() | dgMultiSelect);
    MyDBGrid_ListObject->Columns().Items(3)->SetWidth(170);
    layout->addWidget(MyDBGrid_ListObject);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("روشهاي قيمت گذاري :"), this));
    ComboBox_StylePrice = new QComboBox(this);
    ComboBox_StylePrice->setObjectName(QStringLiteral("ComboBox_StylePrice"));
    ComboBox_StylePrice->addItems(Styles);
    bottom->addWidget(ComboBox_StylePrice);
    CheckBox_Standard = new QCheckBox(QStringLiteral("استاندارد پذير"), this);
    CheckBox_Standard->setObjectName(QStringLiteral("CheckBox_Standard"));
    bottom->addWidget(CheckBox_Standard);
    bottom->addStretch();
    layout->addLayout(bottom);
    resize(820, 520);

    connect(ComboBox_Kind, &QComboBox::currentIndexChanged, this, &TForm_Clr_StylePrice::pLoadList);
    connect(ADO_ListObject, &DataSet::currentChanged, this, [this] {
        if (!Button_Ok->isEnabled()) pShowCurrent();
    });
    connect(Button_Edit, &QPushButton::clicked, this, &TForm_Clr_StylePrice::AclEditExecute);
    connect(Button_Ok, &QPushButton::clicked, this, &TForm_Clr_StylePrice::AclOkExecute);
    connect(Button_Undo, &QPushButton::clicked, this, &TForm_Clr_StylePrice::AclUndoExecute);
    connect(Button_Print, &QPushButton::clicked, this, &TForm_Clr_StylePrice::AclPrintPreviewExecute);
    connect(Button_Design, &QPushButton::clicked, this, &TForm_Clr_StylePrice::AclPrintSetupExecute);
    connect(Button_SelectAll, &QPushButton::clicked, this, &TForm_Clr_StylePrice::AclSelectAllExecute);
    // The keys of the actions; each acts only while its button is enabled.
    for (const auto &[button, key] : {std::pair{Button_Edit, QKeySequence(Qt::Key_F3)},
                                      {Button_Ok, QKeySequence(Qt::Key_F2)},
                                      {Button_Undo, QKeySequence(Qt::CTRL | Qt::Key_Z)},
                                      {Button_SelectAll, QKeySequence(Qt::CTRL | Qt::Key_A)},
                                      {Button_Print, QKeySequence(Qt::CTRL | Qt::Key_P)}}) {
        auto *shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, button, [button = button] {
            if (button->isEnabled()) button->click();
        });
    }
    pLoadList();
}

void TForm_Clr_StylePrice::pLoadList()
{
    const QVariant current = ADO_ListObject->isOpen() && !ADO_ListObject->isEmpty()
                                 ? ADO_ListObject->value(QStringLiteral("RecNo"))
                                 : QVariant();
    ADO_ListObject->close();
    const SqlStatement rows =
        fClrStylePriceRows(Styles, QStringLiteral("استاندارد"), ComboBox_Kind->currentData().toString());
    ADO_ListObject->setSql(rows.sql, rows.values);
    ADO_ListObject->open();
    if (current.isValid()) ADO_ListObject->locate({QStringLiteral("RecNo")}, {current});
    pLock(true);
}

void TForm_Clr_StylePrice::AclPrintPreviewExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    pReportPreviewQuery(QStringLiteral("Rep_Clr_StylePrice"), *ADO_ListObject);
}

void TForm_Clr_StylePrice::AclPrintSetupExecute()
{
    if (fAccessDenied(QStringLiteral("خروجی پرینت"), 31)) return;
    pReportDesignQuery(QStringLiteral("Rep_Clr_StylePrice"), windowTitle(), *ADO_ListObject);
}

void TForm_Clr_StylePrice::AclSelectAllExecute()
{
    if (!ADO_ListObject->isOpen() || ADO_ListObject->isEmpty()) return;
    // While a method is chosen the change reaches every item, once none of them is refused.
    if (!Button_Edit->isEnabled()) {
        QList<int> all;
        for (int row = 0; row < ADO_ListObject->recordCount(); ++row)
            all << ADO_ListObject->valueAt(row, QStringLiteral("RecNo")).toInt();
        try {
            const QStringList lines = fClrStylePriceBlocks(all);
            if (!lines.isEmpty()) {
                pShowUnchangedItems(lines);
                return;
            }
        } catch (const SqlError &e) {
            pMsgError(e.text);
            return;
        }
    }
    pSelectAllRows(MyDBGrid_ListObject, nullptr);
}

void TForm_Clr_StylePrice::pShowCurrent()
{
    const bool any = ADO_ListObject->isOpen() && !ADO_ListObject->isEmpty();
    const int style = any ? ADO_ListObject->value(QStringLiteral("StylePrice")).toInt() : 0;
    ComboBox_StylePrice->setCurrentIndex(style >= 1 && style <= 3 ? style - 1 : -1);
    CheckBox_Standard->setChecked(any && ADO_ListObject->value(QStringLiteral("Standard")).toInt() == 1);
}

void TForm_Clr_StylePrice::pLock(bool browse)
{
    ComboBox_Kind->setEnabled(browse);
    MyDBGrid_ListObject->setEnabled(browse);
    Button_Edit->setEnabled(browse && ADO_ListObject->isOpen() && !ADO_ListObject->isEmpty());
    ComboBox_StylePrice->setEnabled(!browse);
    CheckBox_Standard->setEnabled(!browse);
    Button_Ok->setEnabled(!browse);
    Button_Undo->setEnabled(!browse);
    Button_Print->setEnabled(browse && ADO_ListObject->isOpen() && !ADO_ListObject->isEmpty());
    Button_Design->setEnabled(browse);
    Button_SelectAll->setEnabled(ADO_ListObject->isOpen() && !ADO_ListObject->isEmpty());
    if (browse) pShowCurrent();
}

QList<int> TForm_Clr_StylePrice::fSelectedItems() const
{
    QList<int> items;
    for (int row : MyDBGrid_ListObject->SelectedRows())
        items << ADO_ListObject->valueAt(row, QStringLiteral("RecNo")).toInt();
    if (items.isEmpty() && !ADO_ListObject->isEmpty())
        items << ADO_ListObject->value(QStringLiteral("RecNo")).toInt();
    return items;
}

void TForm_Clr_StylePrice::AclEditExecute()
{
    if (fAccessDenied(QStringLiteral("ويرايش"), 1048)) return;
    const QStringList lines = fClrStylePriceBlocks(fSelectedItems());
    if (!lines.isEmpty()) {
        pShowUnchangedItems(lines);
        return;
    }
    pLock(false);
    ComboBox_StylePrice->setFocus();
}

void TForm_Clr_StylePrice::AclOkExecute()
{
    if (ComboBox_StylePrice->currentIndex() < 0) {
        pMsgEnter(QStringLiteral("روش قیمت گذاری"));
        return;
    }
    try {
        const QStringList lines = fClrSetStylePrice(fSelectedItems(), ComboBox_StylePrice->currentIndex() + 1,
                                                    CheckBox_Standard->isChecked());
        if (!lines.isEmpty()) {
            pShowUnchangedItems(lines);
            return;
        }
    } catch (const SqlError &e) {
        pMsgError(e.text);
        return;
    }
    pLoadList();
    pBalloonStatus(1);
}

void TForm_Clr_StylePrice::AclUndoExecute()
{
    pLock(true);
}

void TForm_Clr_StylePrice::pShowUnchangedItems(const QStringList &lines)
{
    if (lines.size() == 1)
        Form_MyMsgDialog()->MyDialog(lines.first(), {}, {}, QString::number(Session.UserCode),
                                     QString::number(Session.CompanyCode), TypeAlarm::msgWarning,
                                     TypeBtn::BtnOk, false);
    else
        Form_MyMsgDialog()->MyDialog(QStringLiteral("کالاهای تغییر نیافته"), {},
                                     lines.join(QStringLiteral("\r\n")), QString::number(Session.UserCode),
                                     QString::number(Session.CompanyCode), TypeAlarm::msgWarning,
                                     TypeBtn::BtnOk | TypeBtn::BtnMore, false);
}
