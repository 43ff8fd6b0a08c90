#include "companies/Unit_Arm_ManageStandardCoding.h"

#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const char *const Levels[] = {"گروه", "کل", "معین", "تفضیلی", "مراکز مسئولیت", "فعالیت", "سال مالی"};
const QString Rows = QStringLiteral("SELECT * FROM dbo.Fun_Arm_CodingRows(?, ?) WHERE Side = ?");
} // namespace

TForm_Arm_ManageStandardCoding::TForm_Arm_ManageStandardCoding(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Arm_ManageStandardCoding"));
    setWindowTitle(QStringLiteral("مدیریت کدینگ استاندارد"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    AclLink = fAddAction("AclLink", QStringLiteral("ایجاد ارتباط با کدینگ استاندارد"), [this] { pLink(); });
    AclUnlink = fAddAction("AclUnlink", QStringLiteral("حذف ارتباط"), [this] { pUnlink(); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclLink, AclUnlink, AclExit});
    ComboBox_Level = new QComboBox(this);
    ComboBox_Level->setObjectName(QStringLiteral("ComboBox_Level"));
    for (const char *level : Levels)
        ComboBox_Level->addItem(QString::fromUtf8(level));
    ComboBox_Level->setCurrentIndex(-1);
    connect(ComboBox_Level, &QComboBox::currentIndexChanged, this, [this] { pLoadLevel(); });
    const QString master =
        fSqlValue(QStringLiteral("SELECT dbo.Fun_Arm_MasterCompanyName(?)"), {Session.CompanyCode});
    Label_Master = new QLabel(QStringLiteral("شرکت اصلی(استاندارد): ") + master, this);
    auto columns = [](bool linked) {
        QList<QPair<QString, QString>> c = {{QStringLiteral("Code"), QStringLiteral("کد")},
                                            {QStringLiteral("Name"), QStringLiteral("عنوان")}};
        if (linked)
            c << qMakePair(QStringLiteral("StandardCode"), QStringLiteral("کد استاندارد"))
              << qMakePair(QStringLiteral("StandardName"), QStringLiteral("عنوان استاندارد"));
        c << qMakePair(QStringLiteral("TypeFormal"), QStringLiteral("نوع"));
        return c;
    };
    MyDBGrid_Own = fListGrid(&ADO_Own, columns(false), this);
    MyDBGrid_Own->setObjectName(QStringLiteral("MyDBGrid_Own"));
    MyDBGrid_Own->SetOptions(MyDBGrid_Own->Options() | dgMultiSelect);
    MyDBGrid_Standard = fListGrid(&ADO_Standard, columns(false), this);
    MyDBGrid_Standard->setObjectName(QStringLiteral("MyDBGrid_Standard"));
    MyDBGrid_Linked = fListGrid(&ADO_Linked, columns(true), this);
    MyDBGrid_Linked->setObjectName(QStringLiteral("MyDBGrid_Linked"));
    MyDBGrid_Linked->SetOptions(MyDBGrid_Linked->Options() | dgMultiSelect);
    auto *lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("کدینگ شرکت (") + Session.CompanyTitle + u')', this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("کدینگ استاندارد (") + master + u')', this), 0, 1);
    lists->addWidget(new QLabel(QStringLiteral("کدینگ استاندارد شده"), this), 0, 2);
    lists->addWidget(MyDBGrid_Own, 1, 0);
    lists->addWidget(MyDBGrid_Standard, 1, 1);
    lists->addWidget(MyDBGrid_Linked, 1, 2);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("نوع ارتباط:"), this));
    top->addWidget(ComboBox_Level);
    top->addStretch(1);
    top->addWidget(Label_Master);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(top);
    layout->addLayout(lists, 1);
    resize(1100, 600);
}

TForm_Arm_ManageStandardCoding::~TForm_Arm_ManageStandardCoding() = default;

void TForm_Arm_ManageStandardCoding::pFiscalPeriods()
{
    setWindowTitle(QStringLiteral("تعیین ئوره های مالی تلفیقی"));
    AclLink->setText(QStringLiteral("        اتصال        "));
    ComboBox_Level->setCurrentIndex(6);
    ComboBox_Level->setEnabled(false);
}

void TForm_Arm_ManageStandardCoding::pLoadLevel()
{
    const int level = ComboBox_Level->currentIndex();
    if (level < 0) return;
    for (auto [data, side] :
         {std::pair{&ADO_Own, 1}, std::pair{&ADO_Standard, 2}, std::pair{&ADO_Linked, 3}}) {
        const int pos = data->isOpen() ? data->recNo() : 0;
        data->setSql(Rows, {Session.CompanyCode, level, side});
        try {
            data->close();
            data->open();
        } catch (const SqlError &e) {
            pMsgSqlError(e);
            return;
        }
        if (pos > 0 && !data->isEmpty()) data->setRecNo(std::min(pos, data->recordCount()));
    }
}

void TForm_Arm_ManageStandardCoding::pLink()
{
    const int level = ComboBox_Level->currentIndex();
    if (level < 0 || ADO_Own.isEmpty() || ADO_Standard.isEmpty()) return;
    QList<int> own;
    QList<int> rows = MyDBGrid_Own->SelectedRows();
    if (rows.size() < 2) rows = {ADO_Own.recNo() - 1};
    for (int row : rows)
        own << ADO_Own.valueAt(row, QStringLiteral("RecNo")).toInt();
    const QVariant standard = ADO_Standard.value(QStringLiteral("RecNo"));
    const QString link = QStringLiteral("SELECT Acc.Sp_LinkingStandardCode(?, ?, ?, ?::integer[], ?)");
    QList<int> differing;
    for (int key : own) {
        try {
            pExecSQL(link, {Session.CompanyCode, level, 1, fSqlIntArray({key}), standard});
        } catch (const SqlError &e) {
            if (level == 2)
                differing << key;
            else
                pMsgSqlError(e);
        }
    }
    if (!differing.isEmpty() &&
        fMsgYesNo(QStringLiteral(
            "یک یا چند معین انتخابی داری ساختار ارتباط تفصیلی متفاوتی با معین های استاندارد "
            "دارند، \r آیا ساختار ارتباط معین های انتخابی با معین استاندارد یکسان شود؟")) == mrYes) {
        try {
            pExecSQL(link, {Session.CompanyCode, level, 4, fSqlIntArray(differing), standard});
        } catch (const SqlError &e) {
            pMsgSqlError(e);
        }
    }
    pLoadLevel();
    if (differing.isEmpty()) ADO_Standard.next();
}

void TForm_Arm_ManageStandardCoding::pUnlink()
{
    const int level = ComboBox_Level->currentIndex();
    if (level < 0 || ADO_Linked.isEmpty()) return;
    QList<int> rows = MyDBGrid_Linked->SelectedRows();
    if (rows.size() < 2) rows = {ADO_Linked.recNo() - 1};
    QList<int> own;
    for (int row : rows)
        own << ADO_Linked.valueAt(row, QStringLiteral("RecNo")).toInt();
    try {
        pExecSQL(QStringLiteral("SELECT Acc.Sp_LinkingStandardCode(?, ?, 2, ?::integer[], 0)"),
                 {Session.CompanyCode, level, fSqlIntArray(own)});
    } catch (const SqlError &e) {
        pMsgSqlError(e);
    }
    pLoadLevel();
}
