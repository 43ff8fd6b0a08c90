-- The customer receipt rows of sales a treasury document of kind p_kind may take as its base (a bank
-- deposit, 200, the bank rows; a cash or imprest receipt, 201 and 216, the cash rows; a cheque receipt,
-- 207, the cheque rows; a note receipt, 237, the note rows), in the session's company: of receipts of the customer whose detail code is
-- p_code_formal dated on or before p_date, not on a bank account hidden from the user, the base of no
-- treasury line and not among p_taken (the rows the document being edited holds), each with what is
-- left of it to settle, in the receipt's currency.
CREATE OR REPLACE FUNCTION Exr.Fun_SaleReceiptBases(p_kind integer, p_code_formal text, p_date text,
                                                    p_taken integer[] DEFAULT '{}')
RETURNS TABLE (RecNo integer, FinalNo integer, DocumentDate varchar, CodeValuta varchar, RNValuta integer,
               NameValuta varchar, Num numeric, Rate numeric, Rial numeric, Serial varchar, Series varchar,
               Date varchar, RefBank integer, NameBank varchar, ArmName varchar, RNAccountBank integer,
               Des varchar)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT i.RecNo, hr.DocumentNo, hr.DocumentDate, v.CodeFormal::varchar, v.RecNo, v.NameValuta,
           i.Num - coalesce(s.Settled, 0), i.Rate, round((i.Num - coalesce(s.Settled, 0)) * i.Rate),
           i.Serial, i.Series, i.Date, i.RefBank, b.NameBank, i.ArmName, i.RNAccountBank, i.Des
      FROM Sal.Tbl_RecieveInfo i
      JOIN Sal.Tbl_HeadRecieveInfo hr ON hr.Company = i.Company AND hr.RecNo = i.RefRecNo
      JOIN Sal.Tbl_DefineCustomer c ON c.Company = hr.Company AND c.RecNo = hr.RefCustomer
      JOIN View_Acc_ListFormal f ON f.Company = c.Company AND f.RecNo = c.RefFormal
      LEFT JOIN Tbl_Exr_SaleReceiptSettled s ON s.Company = i.Company AND s.RefRecieve = i.RecNo
      LEFT JOIN LATERAL (SELECT x.RecNo, x.CodeFormal, x.NameValuta FROM Tbl_Acc_DefineValuta x
                          WHERE x.Company = i.Company AND x.CodeValuta = i.RefValuta ORDER BY x.RecNo LIMIT 1) v ON true
      LEFT JOIN Tbl_Acc_DefineBank b ON b.Company = i.Company AND b.RecNo = i.RefBank
     WHERE i.Company = Main.Fun_SessionCompany() AND f.CodeFormal = p_code_formal AND hr.DocumentDate <= p_date
       AND i.IndexKind = CASE p_kind WHEN 207 THEN 1 WHEN 200 THEN 2 WHEN 201 THEN 3 WHEN 216 THEN 3 WHEN 237 THEN 4 END
       AND i.Num > coalesce(s.Settled, 0)
       AND coalesce(i.RNAccountBank <> ALL (dbo.Fun_Acc_HiddenAccountsBank()), true)
       AND i.RecNo <> ALL (coalesce(p_taken, '{}'))
       AND NOT EXISTS (SELECT 1 FROM Tbl_Exr_DetailDocument d
                        WHERE d.Company = i.Company AND d.AdvertIndex = 3999 AND d.AdvertRecNo = i.RecNo)
     ORDER BY hr.DocumentDate, hr.DocumentNo, i.Row, i.RecNo
$$;
REVOKE ALL ON FUNCTION Exr.Fun_SaleReceiptBases(integer, text, text, integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.Fun_SaleReceiptBases(integer, text, text, integer[]) TO tarvanel_user;

COMMENT ON FUNCTION Exr.Fun_SaleReceiptBases IS
    'The sales receipt rows a treasury document may take as bases, with what is left of them. Called by the sales module''s customer receipts service (ISaleCustomerReceipts).';
