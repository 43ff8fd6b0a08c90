#pragma once

// A bank account's treasury documents, lines, articles, cheque books, statements, reconciliations, card
// reader and customer receipt, for tests that read them as a user who may not read the account: the bank
// access test and the census of hidden reads.

#include "UserRoles.h"

namespace BankAccessFixture {
// A bank advice of company moving amount into (kind 0) account against its fee, or out of (1) it to
// another account.
inline bool advice(int company, int kind, int account, int amount, const QString &date, int to = 0)
{
    return UserRoles::fRun(
        QStringLiteral("SELECT Exr.SP_SaveDocument(?, jsonb_build_object('fiscalyear', '1403/01/01',"
                       " 'indexdocument', 200, 'indexkind', ?::int, 'indexkind1', 3, 'documentdate', "
                       "?::text), jsonb_build_array(jsonb_strip_nulls(jsonb_build_object('num', ?::int, "
                       "'drnaccountbank', ?::int, 'drnbankaccount', nullif(?::int, 0), 'wagenum', "
                       "CASE WHEN ?::int = 0 THEN ?::int END))), NULL)"),
        {company, kind, date, amount, account, to, to, amount});
}

// Rows naming account of company through each of the columns and records a user may read.
inline bool documents(int company, int account)
{
    const int k = account * 100;
    return UserRoles::fRun(
        QStringLiteral(
            "INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
            "AdvertNo, DayNo, DocumentDate, IndexKind, IndexNow, RNAccountBank, RNAccountBank_Formal) "
            "VALUES"
            " (%1, %2 + 1, '1403/01/01', 203, %2 + 1, %2 + 1, %2 + 1, '1403/04/01', 0, 1, %3, NULL),"
            " (%1, %2 + 2, '1403/01/01', 208, %2 + 2, %2 + 2, %2 + 2, '1403/04/02', 1, 3, NULL, %3),"
            " (%1, %2 + 3, '1403/01/01', 201, %2 + 3, %2 + 3, %2 + 3, '1403/04/03', 0, 1, NULL, NULL),"
            " (%1, %2 + 5, '1403/01/01', 207, %2 + 5, %2 + 5, %2 + 5, '1403/03/20', 0, 1, NULL, NULL);"
            "INSERT INTO Tbl_Exr_DetailDocument (Company, DRecNo, RefRecNo, Row, Series, Serial, Date, "
            "Num, "
            "DRNBankAccount, AdvertRecNo) VALUES (%1, %2 + 11, %2 + 1, 1, 'S', %2 + 1, '1403/06/01', "
            "70000, NULL, "
            "NULL), (%1, %2 + 10, %2 + 5, 1, 'R', %2 + 2, '1403/06/01', 80000, NULL, NULL),"
            " (%1, %2 + 12, %2 + 2, 1, 'R', %2 + 2, '1403/06/01', 80000, NULL, %2 + 10),"
            " (%1, %2 + 13, %2 + 3, 1, '', NULL, NULL, 90000, %3, NULL);"
            "INSERT INTO Tbl_Exr_DetailAccounting (Company, DRecNo, RefRecNo, Row, RNAccountBank, "
            "Debtor, "
            "Creditor) VALUES (%1, %2 + 21, %2 + 1, 1, %3, 0, 70000), (%1, %2 + 22, %2 + 1, 2, NULL, "
            "70000, 0);"
            "INSERT INTO Exr.Tbl_AttachFileDocument (RecNo, Company, RefDocument, Suffix, FileName, "
            "FileStock)"
            " VALUES (%2 + 71, %1, %2 + 1, 'pdf', 'advice', '\\x00');"
            "INSERT INTO Tbl_Exr_DefineCheque (Company, RecNo, RNAccountBank, Series, StartSerial, "
            "EndSerial, "
            "PageNum, DateCash) VALUES (%1, %2 + 31, %3, 'S', 1, 10, 10, '1403/01/01');"
            "INSERT INTO Tbl_Exr_DetailCheque (Company, DRecNo, RefRecNo, Serial, Paid, Invalidate) "
            "VALUES"
            " (%1, %2 + 32, %2 + 31, 1, 0, 0);"
            "INSERT INTO Tbl_Exr_HeadInvoice (Company, FiscalYear, RecNo, DocumentNo, DocumentDate, "
            "RNAccountBank, IndexState) VALUES (%1, '1403/01/01', %2 + 41, %2, '1403/05/01', %3, 2);"
            "INSERT INTO Tbl_Exr_DetailInvoice (Company, DRecNo, RefRecNo, Row, DocumentNo, "
            "DocumentDate, "
            "Debtor, Creditor) VALUES (%1, %2 + 42, %2 + 41, 1, 1, '1403/05/01', 0, 5000);"
            "INSERT INTO Tbl_Exr_HeadVariance (Company, FiscalYear, RecNo, DocumentNo, DocumentDate, "
            "RNAccountBank, RNInvoice) VALUES (%1, '1403/01/01', %2 + 51, %2, '1403/05/02', %3, %2 + 41);"
            "INSERT INTO Tbl_Exr_DetailVariance (Company, DRecNo, RefRecNo, Relation, IndexState, "
            "RNInvoice, "
            "RWInvoice, IndexDocument, Row) VALUES (%1, %2 + 52, %2 + 51, 1, 0, %2 + 41, %2 + 42, 200, "
            "1);"
            "INSERT INTO Tbl_Exr_RequestFromExchequerHead (Company, Id, RequestNo) VALUES (%1, %2 + 61, "
            "%2);"
            "INSERT INTO Tbl_Exr_RequestFromExchequerDetails (Company, Id, RefId, Row, RequestAmount, "
            "RNAccountBank) VALUES (%1, %2 + 62, %2 + 61, 1, 1000, %3);"
            // The request line's chosen purchase document and its approval, the advice's settled purpose
            // and the voucher issued for the advice.
            "INSERT INTO Tbl_Exr_SelectForPayment (Company, RefId, RefRecNo, IndexDocument, KindOfService, "
            "AdvertRecNo, SumTot) VALUES (%1, %2 + 61, %2 + 62, 1169, 1, %2 + 90, 1000);"
            "INSERT INTO Tbl_Exr_RequestFromExchequerSecondersDetails (Company, DRefId, SencenderID, "
            "ConfirmedAmount) VALUES (%1, %2 + 62, 1, 1000);"
            "INSERT INTO Tbl_Exr_ExchequerPurpose (Company, RefRecNo, AdvertIndex, AdvertRecNo, AdvertNo) "
            "VALUES (%1, %2 + 1, 1169, %2 + 90, %2 + 90);"
            "INSERT INTO Tbl_Exr_HeadDocuments (Company, FiscalYear, RecNo, AdvertNo, DocumentDate) "
            "VALUES (%1, '1403/01/01', %2 + 81, %2 + 81, '1403/04/01');"
            "INSERT INTO Tbl_Exr_DetailDocuments (Company, DRecNo, RefRecNo, AdvertRecNo) VALUES (%1, "
            "%2 + 82, %2 + 81, %2 + 1);"
            // The opening guarantee letter given at the account.
            "INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
            "AdvertNo, DayNo, DocumentDate, IndexKind, IndexNow, RNAccountBank, Established, Accounting) "
            "VALUES (%1, %2 + 4, '1403/01/01', 220, %2 + 4, %2 + 4, %2 + 4, '1403/01/01', 0, 1, %3, 1, "
            "0);"
            "INSERT INTO Tbl_Exr_DetailDocument (Company, DRecNo, RefRecNo, Row, Num, PriceBlock, "
            "AggreementNumber) VALUES (%1, %2 + 14, %2 + 4, 1, 500000, 50000, 'G' || %3);"
            // The shop's card reader paying into the account.
            "INSERT INTO Sal.Tbl_Store_POS (Company, RNAccountBank, POS_Serial) VALUES (%1, %3, 'P' || "
            "%3);"
            // A customer's receipt paid into the account by a bank advice.
            "INSERT INTO Sal.Tbl_HeadRecieveInfo (Company, RecNo, FiscalYear, DocumentNo, DocumentDate)"
            " VALUES (%1, %2 + 70, '1403/01/01', %2 + 70, '1403/07/01');"
            "INSERT INTO Sal.Tbl_RecieveInfo (Company, RecNo, RefRecNo, Row, IndexKind, RNAccountBank, "
            "Num, "
            "Rate) VALUES (%1, %2 + 70, %2 + 70, 1, 2, %3, 1000, 1);")
            .arg(company)
            .arg(k)
            .arg(account));
}

} // namespace BankAccessFixture
