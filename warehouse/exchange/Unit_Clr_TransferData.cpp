#include "exchange/Unit_Clr_TransferData.h"

#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The settings window's own connection to the counterpart, open only while it reads a list.
const QString SettingsConnection = QStringLiteral("TransferSettings");
constexpr int RightSystemManager = 27;
constexpr int RegistryKeyLow = 100000;
constexpr int RegistryKeyHigh = 9999999;

// A caption that reacts to a click, underlined like a link.
class ClickLabel : public QLabel
{
public:
    ClickLabel(const QString &caption, QWidget *parent, std::function<void()> click)
        : QLabel(caption, parent), vClick(std::move(click))
    {
        QFont underlined = font();
        underlined.setUnderline(true);
        setFont(underlined);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QLabel::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton) vClick();
    }

private:
    std::function<void()> vClick;
};

// Opens the settings connection; the server's error text, empty when it opened.
QString fOpenSettingsConnection(const ConnectionTarget &target)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString error = fOpenConnection(SettingsConnection, target);
    QApplication::restoreOverrideCursor();
    return error;
}
} // namespace

TForm_Clr_TransferData::TForm_Clr_TransferData(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Clr_TransferData"));
    setWindowTitle(QStringLiteral("انتقال اطلاعات"));
    setLayoutDirection(Qt::RightToLeft);
    pNoQuestionOnLeaving();
    for (QAction *action : {AclNew, AclEdit, AclDelete, AclUndo, AclFirst, AclBack, AclNext, AclLast})
        action->setVisible(false);
    AclOk->setToolTip(QStringLiteral("تاييد"));
    AclExit->setToolTip(QStringLiteral("خروج"));
    AclConnect = fAddAction("AclConnect", QStringLiteral("ارتباط با سرور"), [this] { AclConnectExecute(); });

    auto *server = new QGroupBox(QStringLiteral("پايگاه داده مقابل"), this);
    server->setObjectName(QStringLiteral("GroupBox_InfoServer"));
    Label_ServerName = new QLabel(QStringLiteral("عنوان سرور :"), server);
    ComboBox_ServerName = new QComboBox(server);
    ComboBox_ServerName->setEditable(true);
    MyEdit_UserName = new TMyEdit(server);
    MyEdit_UserName->SetEnterLanguage(TLanguage::EN);
    MyEdit_Password = new TMyEdit(server);
    MyEdit_Password->SetEnterLanguage(TLanguage::EN);
    MyEdit_Password->setEchoMode(QLineEdit::Password);
    Label_DataBase =
        new ClickLabel(QStringLiteral("پايگاه داده :"), server, [this] { Label_DataBaseClick(); });
    ComboBox_DataBaseName = new QComboBox(server);
    ComboBox_DataBaseName->setEditable(true);
    Label_CompanyName =
        new ClickLabel(QStringLiteral("عنوان شرکت :"), server, [this] { Label_CompanyNameClick(); });
    ComboBox_CompanyName = new QComboBox(server);
    MyEdit_RegistryKey = new TMyEdit(server);
    MyEdit_RegistryKey->SetEnterLanguage(TLanguage::EN);
    MyEdit_RegistryKey->setValidator(new QIntValidator(0, RegistryKeyHigh * 10, MyEdit_RegistryKey));
    auto *fields = new QFormLayout(server);
    fields->addRow(Label_ServerName, ComboBox_ServerName);
    fields->addRow(QStringLiteral("نام کاربر :"), MyEdit_UserName);
    fields->addRow(QStringLiteral("کلمه عبور :"), MyEdit_Password);
    fields->addRow(Label_DataBase, ComboBox_DataBaseName);
    fields->addRow(Label_CompanyName, ComboBox_CompanyName);
    fields->addRow(QStringLiteral("شماره شرکت :"), MyEdit_RegistryKey);

    auto *kind = new QGroupBox(QStringLiteral("نوع سيستم"), this);
    kind->setObjectName(QStringLiteral("GroupBox_SystemKind"));
    RadioButton_Master = new QRadioButton(QStringLiteral("اصلي"), kind);
    RadioButton_Slave = new QRadioButton(QStringLiteral("فرعي"), kind);
    RadioButton_Master->setChecked(true);
    auto *kindRow = new QHBoxLayout(kind);
    kindRow->addWidget(RadioButton_Master);
    kindRow->addWidget(RadioButton_Slave);

    auto *toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->addActions({AclOk, AclConnect, AclExit});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(server);
    layout->addWidget(kind);
    layout->addStretch();
    AclOk->setEnabled(true);
    resize(460, 340);
    AclFetchExecute();
}

ConnectionTarget TForm_Clr_TransferData::fTarget(const QString &database) const
{
    ConnectionTarget target;
    target.ServerName = ComboBox_ServerName->currentText();
    target.UserName = MyEdit_UserName->text();
    target.Password = MyEdit_Password->text();
    target.DataBaseName = database.isEmpty() ? QStringLiteral("postgres") : database;
    return target;
}

void TForm_Clr_TransferData::AclFetchExecute()
{
    QSqlQuery q;
    vVersion = QVariant();
    QVariant version;
    try {
        // Read before the settings: a change in between refuses the save, never lets it through.
        version = fRecordVersion(QStringLiteral("clr.transferdata"), {QString::number(Session.CompanyCode)});
        q = fOpenQuery(QStringLiteral("SELECT IsMaster, ServerName, UserName, DataBaseName, RefCompany,"
                                      " RegistryKey FROM Clr.Tbl_TransferData WHERE Company = ?"
                                      " ORDER BY RecNo LIMIT 1"),
                       {Session.CompanyCode});
    } catch (const SqlError &e) {
        pMsgSqlError(e);
        return;
    }
    if (!q.next()) return;
    vVersion = version;
    (q.value(0).toInt() == 1 ? RadioButton_Master : RadioButton_Slave)->setChecked(true);
    ComboBox_ServerName->setEditText(q.value(1).toString());
    MyEdit_UserName->setText(q.value(2).toString());
    ComboBox_DataBaseName->setEditText(q.value(3).toString());
    MyEdit_RegistryKey->setText(q.value(5).isNull() ? QString() : q.value(5).toString());
    const QVariant refCompany = q.value(4);
    Label_CompanyNameClick();
    ComboBox_CompanyName->setCurrentIndex(ComboBox_CompanyName->findData(refCompany));
}

bool TForm_Clr_TransferData::fConnect(bool showSuccess)
{
    const QString error = fOpenSettingsConnection(fTarget(ComboBox_DataBaseName->currentText()));
    pRemoveConnection(SettingsConnection);
    if (!error.isEmpty()) {
        pMsgError(QStringLiteral("امکان ارتباط با سرور مقابل وجود ندارد."));
        return false;
    }
    if (showSuccess) pMsgInfo(QStringLiteral("ارتباط با سرور مقابل با موفقیت انجام شد."));
    return true;
}

bool TForm_Clr_TransferData::fErrorConnect()
{
    ComboBox_ServerName->setEditText(ComboBox_ServerName->currentText().remove(u' '));
    MyEdit_UserName->setText(MyEdit_UserName->text().trimmed());
    MyEdit_Password->setText(MyEdit_Password->text().trimmed());
    if (ComboBox_ServerName->currentText().isEmpty()) {
        pMsgEnter(QStringLiteral("عنوان سرور"));
        ComboBox_ServerName->setFocus();
    } else if (MyEdit_UserName->text().isEmpty()) {
        pMsgEnter(QStringLiteral("نام کاربر"));
        MyEdit_UserName->setFocus();
    } else {
        return false;
    }
    return true;
}

void TForm_Clr_TransferData::AclConnectExecute()
{
    // The input is checked before anything reaches the counterpart. An empty password is allowed: the
    // password file of this machine may hold it.
    if (fErrorConnect()) return;
    fConnect(true);
}

void TForm_Clr_TransferData::Label_DataBaseClick()
{
    if (fErrorConnect()) return;
    if (!fOpenSettingsConnection(fTarget({})).isEmpty()) {
        pRemoveConnection(SettingsConnection);
        pMsgError(QStringLiteral("امکان ارتباط با سرور مقابل وجود ندارد."));
        return;
    }
    QStringList names;
    try {
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT datname FROM pg_database WHERE datallowconn"
                                                " AND NOT datistemplate ORDER BY datname"),
                                 {}, QSqlDatabase::database(SettingsConnection, false));
        while (q.next())
            names << q.value(0).toString();
    } catch (const SqlError &) {
        names.clear();
    }
    pRemoveConnection(SettingsConnection);
    const QString typed = ComboBox_DataBaseName->currentText();
    ComboBox_DataBaseName->clear();
    ComboBox_DataBaseName->addItems(names);
    ComboBox_DataBaseName->setEditText(typed);
}

void TForm_Clr_TransferData::Label_CompanyNameClick()
{
    if (!fConnect(false)) return;
    QList<QPair<int, QString>> companies;
    bool read = fOpenSettingsConnection(fTarget(ComboBox_DataBaseName->currentText())).isEmpty();
    if (read) {
        try {
            QSqlQuery q =
                fOpenQuery(QStringLiteral("SELECT CompanyID, NameCompany FROM Tbl_Main_DefineCompany"), {},
                           QSqlDatabase::database(SettingsConnection, false));
            while (q.next())
                companies << qMakePair(q.value(0).toInt(), q.value(1).toString());
        } catch (const SqlError &) {
            read = false;
        }
    }
    pRemoveConnection(SettingsConnection);
    if (!read) {
        pMsgError(QStringLiteral("امکان اتصال به سرور مقابل وجود ندارد."));
        return;
    }
    ComboBox_CompanyName->clear();
    for (const auto &[id, name] : companies)
        ComboBox_CompanyName->addItem(name, id);
}

bool TForm_Clr_TransferData::fErrorValue()
{
    bool number = false;
    const int key = MyEdit_RegistryKey->text().trimmed().toInt(&number);
    if (ComboBox_CompanyName->currentIndex() < 0) {
        pMsgError(QStringLiteral("عنوان شرکت را مشخص کنید."));
        ComboBox_CompanyName->setFocus();
    } else if (!number || key < RegistryKeyLow || key > RegistryKeyHigh) {
        pMsgError(QStringLiteral("شماره شرکت را وارد کنید."));
        MyEdit_RegistryKey->setFocus();
    } else {
        return false;
    }
    return true;
}

void TForm_Clr_TransferData::AclOkExecute()
{
    if (fAccessDenied(QStringLiteral("ويرايش"), RightSystemManager) || fErrorValue()) return;
    try {
        TransactionScope scope;
        // The settings as read (vVersion): the server refuses ones stored or changed since.
        pExecSQL(QStringLiteral("SELECT Clr.SP_SaveTransferData(?, ?, ?, ?, ?, ?, ?, ?::bigint)"),
                 {Session.CompanyCode, RadioButton_Master->isChecked(), ComboBox_ServerName->currentText(),
                  MyEdit_UserName->text(), ComboBox_DataBaseName->currentText(),
                  ComboBox_CompanyName->currentData().toInt(), MyEdit_RegistryKey->text().trimmed().toInt(),
                  vVersion});
        scope.commit();
        // Saved: a further save goes with the version as this one left it.
        vVersion = fRecordVersion(QStringLiteral("clr.transferdata"), {QString::number(Session.CompanyCode)});
    } catch (const SqlError &e) {
        if (fRefusedReadAgain(e)) AclFetchExecute();
        return;
    }
    pBalloonStatus(1);
}
