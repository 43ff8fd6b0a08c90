#include "stocktaking/Unit_Clr_CloseCellar.h"

#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_Main_CheckGrid.h"
#include "stocktaking/Unit_Clr_CloseCellarData.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QShortcut>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Clr_CloseCellar::TForm_Clr_CloseCellar(int kind, QWidget *parent) : TFormBase(parent), vKind(kind)
{
    const bool closing = kind == 1160;
    setObjectName(closing ? QStringLiteral("Form_Clr_CloseCellar") : QStringLiteral("Form_Clr_OpenCellar"));
    setWindowTitle(closing ? QStringLiteral("عمليات پايان دوره")
                           : QStringLiteral("عمليات اتوماتيک اول دوره"));
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    layout->addWidget(bar);
    CheckBox_NoBase = new QCheckBox(QStringLiteral("بدون مبنا"), this);
    CheckBox_NoBase->setVisible(false);
    layout->addWidget(CheckBox_NoBase);
    // Ctrl+Shift+V shows or hides the choice of the closing's items of negative balance in place of the rest.
    CheckBox_Minus = new QCheckBox(QStringLiteral("کالاهاي منفي"), this);
    CheckBox_Minus->setVisible(false);
    layout->addWidget(CheckBox_Minus);
    if (closing) {
        connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), this), &QShortcut::activated,
                this, [this] { CheckBox_Minus->setVisible(!CheckBox_Minus->isVisible()); });
        connect(CheckBox_Minus, &QCheckBox::toggled, this, [this] { AclSearchExecute(); });
    }
    // Ctrl+B shows or hides the choice of an opening without base.
    if (!closing)
        connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_B), this), &QShortcut::activated, this,
                [this] { CheckBox_NoBase->setVisible(!CheckBox_NoBase->isVisible()); });

    ADO_Cellar = new DataSet(this);
    const SqlStatement cellars = closing ? fClrClosingCellars(0) : fClrOpeningCellars();
    ADO_Cellar->setSql(cellars.sql, cellars.values);
    auto *lists = new QHBoxLayout;
    // The closing lists the warehouses of the chosen inventory kind.
    if (closing) {
        ADO_Kind = new DataSet(this);
        const SqlStatement kinds = fClrClosingKinds();
        ADO_Kind->setSql(kinds.sql, kinds.values);
        ADO_Kind->open();
        MyDBGrid_Kind = fListGrid(ADO_Kind,
                                  {{QStringLiteral("CodeKind"), QStringLiteral("نوع موجودي")},
                                   {QStringLiteral("NameKind"), QStringLiteral("نام موجودي")}},
                                  this);
        lists->addWidget(MyDBGrid_Kind, 1);
        connect(ADO_Kind, &DataSet::currentChanged, this, [this] {
            if (!ADO_Kind->isOpen()) return;
            const SqlStatement ofKind = fClrClosingCellars(
                ADO_Kind->isEmpty() ? 0 : ADO_Kind->value(QStringLiteral("RecNo")).toInt());
            ADO_Cellar->setSql(ofKind.sql, ofKind.values);
            ADO_Cellar->close();
            ADO_Cellar->open();
        });
        const SqlStatement ofKind =
            fClrClosingCellars(ADO_Kind->isEmpty() ? 0 : ADO_Kind->value(QStringLiteral("RecNo")).toInt());
        ADO_Cellar->setSql(ofKind.sql, ofKind.values);
    }
    ADO_Cellar->open();
    MyDBGrid_Cellar = fListGrid(ADO_Cellar,
                                {{QStringLiteral("CodeCellar"), QStringLiteral("کد")},
                                 {QStringLiteral("NameCellar"), QStringLiteral("عنوان")},
                                 {QStringLiteral("MyStatChar"), QStringLiteral("وضعيت")}},
                                this);
    // Several warehouses may be chosen at once.
    MyDBGrid_Cellar->SetOptions(MyDBGrid_Cellar->Options() | dgMultiSelect);
    lists->addWidget(MyDBGrid_Cellar, 2);
    layout->addLayout(lists, 1);
    // The warehouse's balances of the year, per item and attribute text.
    ADO_Object = new DataSet(this);
    MyDBGrid_Object = fListGrid(ADO_Object,
                                {{QStringLiteral("MyCode"), QStringLiteral("کد کالا")},
                                 {QStringLiteral("MyName"), QStringLiteral("نام کالا")},
                                 {QStringLiteral("MyRemain"), QStringLiteral("مانده اصلي")},
                                 {QStringLiteral("MyRemainF"), QStringLiteral("مانده فرعي")},
                                 {QStringLiteral("SerialObject"), QStringLiteral("ویژگی ها")}},
                                this);
    auto *objects = new QGroupBox(QStringLiteral("اسناد انبار انتخاب شده"), this);
    auto *objectsLayout = new QVBoxLayout(objects);
    objectsLayout->addWidget(MyDBGrid_Object);
    layout->addWidget(objects, 1);

    AclClose = fAddAction("AclClose",
                          closing ? QStringLiteral("صدور سند پايان دوره")
                                  : QStringLiteral("انتقال موجودي مقداري از سال قبل"),
                          [this] { AclCloseExecute(); });
    AclReClose = fAddAction("AclReClose",
                            closing ? QStringLiteral("حذف سند پايان دوره")
                                    : QStringLiteral("حذف سند ابتداي دوره سال جاري"),
                            [this] { AclReCloseExecute(); });
    bar->addActions({AclClose, AclReClose});
    if (closing) {
        AclDocument =
            fAddAction("AclDocument", QStringLiteral("نمايش سند"), [this] { AclDocumentExecute(); });
        bar->addAction(AclDocument);
    }
    bar->addAction(AclExit);
    connect(ADO_Cellar, &DataSet::currentChanged, this, [this] {
        // Also while a reopen passes over a closed list.
        if (ADO_Cellar->isOpen()) AclSearchExecute();
    });
    AclSearchExecute();
    resize(760, 560);
}

int TForm_Clr_CloseCellar::fCellar() const
{
    return ADO_Cellar->isEmpty() ? 0 : ADO_Cellar->value(QStringLiteral("RecNo")).toInt();
}

void TForm_Clr_CloseCellar::AclSearchExecute()
{
    // The closing lists the items of positive balance, or those of negative; the opening every balance.
    const SqlStatement balances = fClrCellarYearBalances(fCellar(), vKind != 1160                 ? 0
                                                                    : CheckBox_Minus->isChecked() ? 2
                                                                                                  : 1);
    ADO_Object->setSql(balances.sql, balances.values);
    ADO_Object->close();
    ADO_Object->open();
    AclClose->setEnabled(fCellar() > 0);
    AclReClose->setEnabled(fCellar() > 0);
    if (AclDocument) AclDocument->setEnabled(fCellar() > 0);
}

void TForm_Clr_CloseCellar::AclDocumentExecute()
{
    if (fCellar() <= 0) return;
    const QString code = ADO_Cellar->value(QStringLiteral("CodeCellar")).toString();
    if (fClrClosingState(code) != QLatin1String("3")) {
        pMsgError(QStringLiteral("به دلیل ") + ADO_Cellar->value(QStringLiteral("MyStatChar")).toString() +
                  QStringLiteral(" امکان نمایش سند ندارد"));
        return;
    }
    const int recNo = fClrClosingDocument(code);
    Registry::fCallHook(QStringLiteral("TForm_Clr_CellarDocuments.pShowDocument"), {1160, recNo});
}

QList<int> TForm_Clr_CloseCellar::fChosenCellars() const
{
    QList<int> cellars;
    const QList<int> rows = MyDBGrid_Cellar->SelectedRows();
    if (rows.size() <= 1) {
        if (fCellar() > 0) cellars << fCellar();
        return cellars;
    }
    for (int row : rows)
        cellars << ADO_Cellar->valueAt(row, QStringLiteral("RecNo")).toInt();
    return cellars;
}

bool TForm_Clr_CloseCellar::fRunForCellars(const std::function<void(int cellar)> &work)
{
    // Each warehouse in a transaction of its own: one refused keeps none of the others from theirs.
    QStringList refused;
    int done = 0;
    for (int cellar : fChosenCellars()) {
        try {
            TransactionScope transaction;
            work(cellar);
            transaction.commit();
            ++done;
        } catch (const SqlError &e) {
            refused << fClrCellarName(cellar) + QStringLiteral(": ") + e.text;
        }
    }
    pReOpenDataSet(*ADO_Cellar, QStringLiteral("RecNo"));
    AclSearchExecute();
    if (!refused.isEmpty()) pMsgError(refused.join(u'\n'));
    return done > 0;
}

void TForm_Clr_CloseCellar::AclCloseExecute()
{
    const bool closing = vKind == 1160;
    if (fCellar() <= 0) return;
    if (fAccessDenied(closing ? QStringLiteral("صدور سند پایان دوره")
                              : QStringLiteral("انتقال موجودی مقداری"),
                      closing ? 1301 : 1304, 0, true))
        return;
    const bool noBase = CheckBox_NoBase->isVisible() && CheckBox_NoBase->isChecked();
    if (!fRunForCellars([&](int cellar) {
            if (closing)
                pClrCloseYear(cellar);
            else
                pClrOpenYear(cellar, noBase);
        }))
        return;
    pMsgInfo(closing ? QStringLiteral("اسناد پایان دوره صادر شد.")
                     : QStringLiteral("سند ابتدای دوره صادر شد."));
}

void TForm_Clr_CloseCellar::AclReCloseExecute()
{
    const bool closing = vKind == 1160;
    if (fCellar() <= 0) return;
    if (fAccessDenied(closing ? QStringLiteral("حذف سند پایان دوره") : QStringLiteral("حذف سند ابتدای دوره"),
                      closing ? 1302 : 1369, 0, true))
        return;
    if (fMsgDelete() != mrYes) return;
    const int kind = vKind;
    if (!fRunForCellars([&](int cellar) { pClrDeleteYearDocument(kind, cellar); })) return;
    pMsgInfo(closing ? QStringLiteral("با موفقیت حذف شد") : QStringLiteral("سند ابتدای دوره حذف شد."));
}

void pRegisterCloseCellarForms()
{
    for (const auto &[name, kind] :
         {std::pair{"TForm_Clr_CloseCellar", 1160}, std::pair{"TForm_Clr_OpenCellar", 1001}})
        Registry::pRegisterForm(QLatin1String(name), [kind](QWidget *owner) {
            auto *form = new TForm_Clr_CloseCellar(kind, owner);
            return RegisteredForm{form, form->windowTitle()};
        });
}
