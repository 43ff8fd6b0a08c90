-- What the export information shows of its sale document: number, date, the customer's detail account and
-- its key (whose staff give the representative), the number of rows, and the currency total of the rows
-- (rate in currency times quantity) the commission is taken of, only with the amounts right 3341; the
-- e-mail of the customer's main information row and, as the destination country, the geography row that
-- encloses that row's province (a row's enclosing row is the one whose Parent is its Child); the currency,
-- the greatest of the rows'. Nothing for a document of a process the session's user may not view. Company
-- from the session.
CREATE OR REPLACE FUNCTION Sal.Fun_ExportDocument(p_recno integer)
RETURNS TABLE (DocumentNo integer, DocumentDate varchar, CodeFormal varchar, NameFormal varchar,
               RefFormal integer, Rows bigint, CurTotal numeric, Email varchar, CountryName varchar,
               ValutaCode varchar, ValutaName varchar)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT h.DocumentNo, h.DocumentDate::varchar, l.CodeFormal::varchar, l.NameFormal::varchar,
           coalesce(c.RefFormal, 0)::integer,
           (SELECT count(*) FROM Sal.Tbl_DetailDocument d WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo),
           CASE WHEN Main.Fun_HasRight(3341) OR Main.Fun_HasRight(3342) THEN
               (SELECT sum(coalesce(d.CurRate, 0) * coalesce(d.Qty, 0)) FROM Sal.Tbl_DetailDocument d
                 WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo) END,
           i.Email::varchar, country.Name::varchar, v.CodeValuta::varchar, v.NameValuta::varchar
      FROM Sal.Tbl_HeadDocument h
      LEFT JOIN Sal.Tbl_DefineCustomer c ON c.Company = h.Company AND c.RecNo = h.RefCustomer
      LEFT JOIN View_Acc_ListFormal l ON l.Company = c.Company AND l.RecNo = c.RefFormal
      LEFT JOIN Sal.Tbl_InfoCustomer i ON i.Company = c.Company AND i.RefCustomer = c.RecNo AND i.Original = 1
      LEFT JOIN Tbl_Main_Geography province ON province.Company = h.Company AND province.Parent = i.RefProvince
      LEFT JOIN Tbl_Main_Geography country ON country.Company = h.Company AND country.Parent = province.Child
      LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = h.Company
                                      AND v.RecNo = (SELECT max(d.RNValuta) FROM Sal.Tbl_DetailDocument d
                                                      WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo)
     WHERE h.Company = Main.Fun_SessionCompany() AND h.RecNo = p_recno
       AND NOT (h.RefProcess = ANY (Clr.Fun_HiddenSaleProcesses()))
$$;
REVOKE ALL ON FUNCTION Sal.Fun_ExportDocument(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_ExportDocument(integer) TO tarvanel_user;
COMMENT ON FUNCTION Sal.Fun_ExportDocument IS
    'A sale document''s number, date, customer account, row count, currency total (amounts right 3341), buyer''s e-mail, destination country and currency for its export record. Called by TForm_Sal_ExportInformations (sales/export).';
