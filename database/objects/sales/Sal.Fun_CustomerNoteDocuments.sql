-- Sale documents of the session's company for customer notes: with p_id those a note concerns, else the
-- confirmed sale invoices of customer p_customer that a note may name; with their process, form, centre,
-- project and method names, the total and the currency sum of the rows only for a user with right 3341;
-- documents of processes hidden from the user are left out.
CREATE OR REPLACE FUNCTION Sal.Fun_CustomerNoteDocuments(p_company integer, p_id integer, p_customer integer)
RETURNS TABLE (RecNo integer, DocumentNo varchar, DocumentDate varchar, ProcessName varchar, FormName varchar,
               SaleCenterName varchar, NameProject varchar, MethodName varchar, SumTot numeric, SumCur numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_shows boolean := Sal.Fun_ShowsSaleAmounts();
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    RETURN QUERY
    SELECT h.RecNo, h.DocumentNo::varchar, h.DocumentDate::varchar, p.ProcessName::varchar, f.FormName::varchar,
           c.SaleCenterName::varchar, j.NameProject::varchar, m.MethodName::varchar,
           CASE WHEN v_shows THEN h.SumTot END,
           CASE WHEN v_shows THEN (SELECT sum(d.CurRate * d.Qty) FROM Sal.Tbl_DetailDocument d
                                    WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo) END
      FROM Sal.Tbl_HeadDocument h
      LEFT JOIN Sal.Tbl_DefineProcess p ON p.Company = h.Company AND p.RecNo = h.RefProcess
      LEFT JOIN Sal.Tbl_DefineForm f ON f.Company = h.Company AND f.RecNo = h.RefForm
      LEFT JOIN Sal.View_DefineSaleCenter c ON c.Company = h.Company AND c.RecNo = h.RefSaleCenter
      LEFT JOIN Tbl_Acc_DefineProject j ON j.Company = h.Company AND j.RecNo = h.RefProject
      LEFT JOIN Sal.Tbl_DefineSaleMethod m ON m.Company = h.Company AND m.RecNo = h.RefSaleMethod
     WHERE h.Company = p_company AND coalesce(h.RefProcess <> ALL (Sal.Fun_HiddenProcesses()), true)
       AND CASE WHEN coalesce(p_id, 0) <> 0
                THEN EXISTS (SELECT 1 FROM Sal.Tbl_CustomerDebtorCreditorDocumentsInfo x
                              WHERE x.Company = h.Company AND x.RefId = p_id AND x.RefSaleDocument = h.RecNo)
                ELSE h.RefCustomer = p_customer AND h.IndexStatus = 2 AND f.IndexSpecial = 2 END
     ORDER BY h.DocumentDate, h.RecNo;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_CustomerNoteDocuments(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_CustomerNoteDocuments(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_CustomerNoteDocuments IS
    'Sale documents a customer note names, or a customer''s confirmed invoices it may name; amounts only with right 3341. Called by TForm_Sal_CustomerDebtorCreditor.';
