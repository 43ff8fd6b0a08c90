-- The counted voucher lines of the trading-party account report, one source for the summary of all parties
-- and the lines of one: lines up to p_end on the company's ledgers chosen for the report (only p_moein's when
-- given), of the issuers p_user may see, never of a note, of species 102 or 200, nor of an opening voucher
-- (103) but the company's first fiscal year's. Opening is true for the lines before p_start and for the first
-- fiscal year's opening vouchers wherever they are dated. The party is the line's person, else its company.
-- Each line keeps its ledger, cost centre, project and currency for the report's splits.
-- Internal: called by the account report functions only, which take company and user from the session.
DROP FUNCTION IF EXISTS Sal.Fun_AccountRows(integer, integer, varchar, varchar, integer, integer);
CREATE FUNCTION Sal.Fun_AccountRows(p_company integer, p_user integer, p_start varchar,
                                               p_end varchar, p_party integer DEFAULT NULL,
                                               p_moein integer DEFAULT NULL)
RETURNS TABLE (Party integer, RecNo integer, DocumentNo integer, DocumentDate varchar, FormName varchar,
               Des varchar, Debtor numeric, Creditor numeric, vDebtor numeric, vCreditor numeric,
               Opening boolean, Line integer, RNMoein integer, RNCostcenter integer, RNProject integer,
               RNValuta integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce(d.RNPersona, d.RNCompany), h.RecNo, h.DocumentNo, h.DocumentDate::varchar,
           s.NameDocumentSpecies::varchar, left(d.Des, 1000)::varchar, d.Debtor, d.Creditor,
           coalesce(d.VDebtor, 0), coalesce(d.VCreditor, 0),
           h.CodeDocumentSpecies = 103 OR h.DocumentDate COLLATE "C" < p_start, d.DRecNo, d.RNMoein, d.RNCostcenter,
           d.RNProject, d.RNValuta
      FROM Tbl_Acc_HeadDocumentAccounting h
      JOIN Tbl_Acc_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
      JOIN Sal.Tbl_DefineGroupMoein g ON g.Company = d.Company AND g.RNMoein = d.RNMoein
      LEFT JOIN Tbl_Acc_DefineDocumentSpecies s ON s.Company = h.Company AND s.RecNo = h.CodeDocumentSpecies
     WHERE h.Company = p_company AND coalesce(d.RNPersona, d.RNCompany) IS NOT NULL
       AND (p_party IS NULL OR coalesce(d.RNPersona, d.RNCompany) = p_party)
       AND (p_moein IS NULL OR d.RNMoein = p_moein)
       AND h.DocumentStateNo <> 1 AND h.CodeDocumentSpecies NOT IN (102, 200)
       AND (h.CodeDocumentSpecies <> 103
            OR h.FiscalYear = (SELECT min(y.StartFiscalYear) FROM Tbl_Main_DefineFiscalYear y
                                WHERE y.Company = p_company))
       AND h.DocumentDate COLLATE "C" <= p_end
       AND Acc.Fun_IssuerVisible(h.Company, p_user, h.IssuantID)
$$;
REVOKE ALL ON FUNCTION Sal.Fun_AccountRows(integer, integer, varchar, varchar, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_AccountRows IS
    'Counted voucher lines of the trading-party account report. Called by Sal.SP_CustomerAccount, Sal.SP_CustomersAccount and Sal.SP_CustomersAccountDetail.';
