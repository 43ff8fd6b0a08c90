#pragma once

// The addresses of one customer, to look at and choose one: the caller calls ManageForm, CADO_BaseInfo,
// shows the window modally and reads vRefAddress (positive when an address was confirmed). Locked, the
// window only shows; its supplementary data button opens the customer's rows.

#include <QDialog>
#include <QPointer>

class DataSet;
class QAction;
class QLabel;
class TForm_Sal_BaseInfo;
class TMyDBGrid;

class TForm_Sal_CustomerAddress : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Sal_CustomerAddress(QWidget *parent = nullptr);
    ~TForm_Sal_CustomerAddress() override;

    void ManageForm(const QString &RefCustomrer, const QString &CustomerCode, const QString &CustomerName,
                    bool Lock);
    // Reads the customer's addresses again and forgets the choice.
    bool CADO_BaseInfo();
    void AclClearExecute();
    void AclOkExecute();
    void AclBaseInfoExecute();

    int vRefAddress = 0;
    QString vRefCustomre;
    QString vCustomerCode;
    QString vCustomerName;
    bool vLock = false;

    DataSet *ADO_BaseInfo;
    TMyDBGrid *MyDBGrid_BaseInfo;
    QLabel *Label_Customer;
    QLabel *Label_Address;
    QAction *AclOk;
    QAction *AclUndo;
    QAction *AclBaseInfo;
    QAction *AclGroup;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pShowRow();
    QPointer<TForm_Sal_BaseInfo> Form_InfoCustomer;
};
