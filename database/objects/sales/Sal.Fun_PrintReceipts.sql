-- The rows a print of receipts lists: one a receipt row of the receipts p_receipts, with the receipt's
-- number, date, customer and issuer and the row's kind, bank, account, box, instrument, amount and rials
-- (the amount at its rate). Read as the user: the session company's receipts and what the user may read of
-- banks and bank accounts (a hidden account prints no name). PL/pgSQL: the customers' view comes later in
-- the objects' order.
CREATE OR REPLACE FUNCTION Sal.Fun_PrintReceipts(p_receipts integer[])
RETURNS TABLE (RecNo integer, DocumentNo integer, DocumentDate varchar, FiscalYear varchar, IssuantID integer,
               Company integer, RefCustomer integer, CustomerCode varchar, CustomerName varchar, UserName varchar,
               RowNo integer, IndexKind integer, RecieveInfo varchar, Date varchar, ArmName varchar, Des varchar,
               RefAccount varchar, RefValuta integer, RefCash integer, Series varchar, Serial varchar,
               Num numeric, Rate numeric, Rial numeric, NameBank varchar, NameAccount varchar)
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN QUERY
    SELECT t1.RecNo, t1.DocumentNo, t1.DocumentDate::varchar, t1.FiscalYear::varchar, t1.IssuantID, t1.Company,
           t1.RefCustomer, t2.CustomerCode::varchar, t2.CustomerName::varchar, t3.UserName::varchar, t4.Row,
           t4.IndexKind, CASE WHEN t4.IndexKind BETWEEN 0 AND 6 THEN Sal.Fun_ReceiptKindName(t4.IndexKind) END,
           t4.Date::varchar, t4.ArmName::varchar, t4.Des::varchar, t4.RefAccount::varchar, t4.RefValuta,
           t4.RefCash, t4.Series::varchar, t4.Serial::varchar, t4.Num, t4.Rate, round(t4.Rate * t4.Num, 4),
           t5.NameBank::varchar, concat_ws(' - ', b6.NameBank, r6.NameArm, t6.NumberAccount)::varchar
      FROM Sal.Tbl_HeadRecieveInfo t1
      JOIN Sal.View_DefineCustomer t2 ON t2.Company = t1.Company AND t2.RecNo = t1.RefCustomer
      LEFT JOIN Tbl_Main_DefineUser t3 ON t3.Company = t1.Company AND t3.UserID = t1.IssuantID
      LEFT JOIN Sal.Tbl_RecieveInfo t4 ON t4.Company = t1.Company AND t4.RefRecNo = t1.RecNo
      LEFT JOIN Tbl_Acc_DefineBank t5 ON t5.Company = t4.Company AND t5.RecNo = t4.RefBank
      LEFT JOIN Tbl_Acc_DefineAccountBank t6 ON t6.Company = t4.Company AND t6.RecNo = t4.RNAccountBank
      LEFT JOIN Tbl_Acc_DefineArm r6 ON r6.Company = t6.Company AND r6.RecNo = t6.RefArm
      LEFT JOIN Tbl_Acc_DefineBank b6 ON b6.Company = r6.Company AND b6.RecNo = r6.RefBank
     WHERE t1.Company = Main.Fun_SessionCompany() AND t1.RecNo = ANY (p_receipts);
END $$;
GRANT EXECUTE ON FUNCTION Sal.Fun_PrintReceipts(integer[]) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_PrintReceipts IS
    'The rows of a print of customers'' receipts, read as the user. Called by the receipts window''s prints (TSal_ReceiptTreasury::pPrint).';
