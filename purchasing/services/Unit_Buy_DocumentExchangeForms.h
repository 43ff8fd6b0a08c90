#pragma once

// The windows of the service purchase documents' exchange: sending the listed documents to transfer files
// (TForm_Buy_BuyDocumentsED) and receiving them (TForm_Buy_BuyDocumentsID), opened by the service purchase
// window's «ارسال اطلاعات» and «دريافت اطلاعات»; its «ورودي از اکسل» takes a workbook.

#include "data/Unit_TransferServer.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class TForm_Buy_BuyDocuments;

class TForm_Buy_BuyDocumentsED : public QDialog
{
    Q_OBJECT

public:
    // The kind and its documents, in the list's order, each with what the list shows of it (number, date,
    // base, state, counterpart).
    TForm_Buy_BuyDocumentsED(int kind, const QList<int> &recNos, const QList<QStringList> &rows,
                             QWidget *parent = nullptr);
    // Writes the files into the folder; false (told) on a refusal.
    bool fSendTo(const QString &folder);

    // Which of the documents are listed and sent: 0 all, 1 those sent before (stamped with this server's
    // transfer key), 2 the others.
    void pFilter(int filter);

    QCheckBox *CheckBox_Amount = nullptr;
    QTableWidget *List_Documents = nullptr;
    QPushButton *AclSend = nullptr;
    QRadioButton *RadioButton_Filter[3] = {};

private:
    int vKind = 0;
    TransferSettings vSlave;
    QList<int> vAllRecNos;
    QList<QStringList> vRows;
    QList<int> vRecNos;
};

class TForm_Buy_BuyDocumentsID : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Buy_BuyDocumentsID(int kind, QWidget *parent = nullptr);
    // Receives the folder's files; false (told) when they are refused. The outcome fills the pages.
    bool fReceiveFrom(const QString &folder);

    QPushButton *AclReceive = nullptr;
    QTabWidget *PageControl = nullptr;
    QListWidget *List_All = nullptr;
    QListWidget *List_Success = nullptr;
    QListWidget *List_Error = nullptr;
    QTableWidget *List_Local = nullptr;
    int vCountSuccess = 0;
    int vCountError = 0;

private:
    void pReadLocal();
    int vKind = 0;
};

namespace BuyExchangeActions {
// The window's «ورودي از اکسل», «ارسال اطلاعات» and «دريافت اطلاعات»; enabled while no document is entered.
void pAttach(TForm_Buy_BuyDocuments *window);
void pManage(TForm_Buy_BuyDocuments *window);
} // namespace BuyExchangeActions
