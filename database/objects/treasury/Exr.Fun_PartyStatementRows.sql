-- The treasury's lines of the trading-party statement, in a period, of one party or every party (p_party
-- null): cheque and cash receipts (207, 201), bank advices (200: debit when the advice is a debit one),
-- other receipts (250: the header's payment guarantee, or each line, credited to the header's party, and
-- each line debited to its own party), as kind 4; returned received cheques (215, debit), returned paid
-- cheques (206, credit) and cheques paid to another and returned (the 211 or 219 line that names the 208
-- line, credited to the 208 line's party), as kind 5; cash and cheque payments and cheques handed over
-- (202, 203, 208, debit), as kind 6. A line's party is its document's person, else its company; a line
-- dated with the empty mask is left out of the receipts, advices and returned received cheques. The
-- currency amount is the line's number in a currency other than the home one. A line or header naming a
-- bank account the treasury hides from the session's user is left out. The sales statement reads it
-- through to_regprocedure.
CREATE OR REPLACE FUNCTION Exr.Fun_PartyStatementRows(p_company integer, p_party integer, p_start varchar,
                                                      p_end varchar)
RETURNS TABLE (Party integer, RecNo integer, DocumentNo integer, DocumentDate varchar, FormName varchar,
               Des varchar, Debtor numeric, Creditor numeric, vDebtor numeric, vCreditor numeric,
               ItemTag integer, DRecNo integer)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH hidden AS (SELECT dbo.Fun_Acc_HiddenAccountsBank() AS a),
    l AS (
        SELECT h.RecNo, h.DocumentNo, h.DocumentDate::varchar AS DocumentDate, h.IndexDocument, h.IndexKind,
               coalesce(h.RNPersona, h.RNCompany) AS Party, coalesce(d.DRNPersona, d.DRNCompany) AS OwnParty,
               d.DRecNo, left(d.Des, 1000)::varchar AS Des, d.Date, d.Serial, d.Series, d.Id_OperationConsts,
               d.AdvertRecNo, h.Guarantee, coalesce(d.Num, 0) * coalesce(d.RateValuta, 0) AS Rial,
               CASE WHEN v.CodeValuta IS NULL OR v.CodeValuta = 1 THEN 0 ELSE coalesce(d.Num, 0) END AS Cur,
               coalesce(d.Date, '') <> '    /  /  ' AS Dated
          FROM Tbl_Exr_HeadDocument h
          CROSS JOIN hidden
          JOIN Tbl_Exr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
          LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = d.Company AND v.RecNo = d.DRNValuta
         WHERE h.Company = p_company AND h.DocumentDate COLLATE "C" BETWEEN p_start AND p_end
           AND h.IndexDocument IN (200, 201, 202, 203, 206, 207, 208, 211, 215, 219, 250)
           -- One party's: its own documents, and those whose lines may name it (other receipts' payers,
           -- returns of cheques paid to another).
           AND (p_party IS NULL OR coalesce(h.RNPersona, h.RNCompany) = p_party
                OR h.IndexDocument IN (211, 219, 250))
           AND coalesce(h.RNAccountBank <> ALL (hidden.a), true)
           AND coalesce(h.RNAccountBank_Formal <> ALL (hidden.a), true)
           AND coalesce(d.DRNAccountBank <> ALL (hidden.a), true)
           AND coalesce(d.DRNBankAccount <> ALL (hidden.a), true))
    SELECT l.Party, l.RecNo, l.DocumentNo, l.DocumentDate,
           (CASE l.IndexDocument WHEN 207 THEN 'دریافت چک' WHEN 201 THEN 'دریافت صندوق' WHEN 200 THEN 'اعلامیه بانکی'
                                 WHEN 215 THEN 'چک استرداد شده' WHEN 206 THEN 'چک پرداختی استرداد شده'
                                 WHEN 202 THEN 'پرداخت از صندق' WHEN 203 THEN 'پرداخت چک' WHEN 208 THEN 'واگذار به غیر'
                                 ELSE 'سایر دریافتی' END)::varchar,
           l.Des,
           CASE WHEN l.IndexDocument IN (215, 202, 203, 208) OR l.IndexDocument = 200 AND l.IndexKind = 1
                THEN l.Rial ELSE 0 END,
           CASE WHEN l.IndexDocument IN (215, 202, 203, 208) OR l.IndexDocument = 200 AND l.IndexKind = 1
                THEN 0 ELSE l.Rial END,
           CASE WHEN l.IndexDocument IN (215, 202, 203, 208) OR l.IndexDocument = 200 AND l.IndexKind = 1
                THEN l.Cur ELSE 0 END,
           CASE WHEN l.IndexDocument IN (215, 202, 203, 208) OR l.IndexDocument = 200 AND l.IndexKind = 1
                THEN 0 ELSE l.Cur END,
           CASE WHEN l.IndexDocument IN (215, 206) THEN 5 WHEN l.IndexDocument IN (202, 203, 208) THEN 6 ELSE 4 END,
           l.DRecNo
      FROM l
     WHERE (l.IndexDocument IN (200, 201, 207, 215) AND l.Dated OR l.IndexDocument IN (202, 203, 206, 208)
            OR l.IndexDocument = 250 AND coalesce(l.Guarantee, 0) < 1)
       AND (p_party IS NULL OR l.Party = p_party)
    UNION ALL
    -- Each other receipt's line paid by its own party.
    SELECT l.OwnParty, l.RecNo, l.DocumentNo, l.DocumentDate,
           (CASE l.Id_OperationConsts WHEN 1 THEN 'پرداختی نقدی از سایر' WHEN 6 THEN 'پرداختی چک از سایر'
                                      ELSE '' END)::varchar,
           l.Des, l.Rial, 0, l.Cur, 0, 4, l.DRecNo
      FROM l
     WHERE l.IndexDocument = 250 AND l.OwnParty IS NOT NULL AND (p_party IS NULL OR l.OwnParty = p_party)
    UNION ALL
    -- A cheque paid to another and returned: the returning line, credited to the party it was paid to.
    SELECT coalesce(ph.RNPersona, ph.RNCompany), l.RecNo, l.DocumentNo, l.DocumentDate,
           'چک پرداختی به غیر استرداد شده'::varchar, l.Des, 0, coalesce(p.Num, 0) * coalesce(p.RateValuta, 0), 0,
           CASE WHEN v.CodeValuta IS NULL OR v.CodeValuta = 1 THEN 0 ELSE coalesce(p.Num, 0) END, 5, l.DRecNo
      FROM l
      JOIN Tbl_Exr_DetailDocument p ON p.Company = p_company AND p.DRecNo = l.AdvertRecNo
                                    AND p.Serial IS NOT DISTINCT FROM l.Serial
                                    AND p.Series IS NOT DISTINCT FROM l.Series
      JOIN Tbl_Exr_HeadDocument ph ON ph.Company = p.Company AND ph.RecNo = p.RefRecNo AND ph.IndexDocument = 208
      LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = p.Company AND v.RecNo = p.DRNValuta
     WHERE l.IndexDocument IN (211, 219)
       AND (p_party IS NULL OR coalesce(ph.RNPersona, ph.RNCompany) = p_party)
    UNION ALL
    -- An other receipt's payment guarantee, once for its header.
    SELECT coalesce(h.RNPersona, h.RNCompany), h.RecNo, h.DocumentNo, h.DocumentDate::varchar,
           'تعهد پرداخت'::varchar, ''::varchar, 0, h.Guarantee, 0,
           CASE WHEN v.CodeValuta IS NULL OR v.CodeValuta = 1 THEN 0 ELSE h.Guarantee END, 4, NULL::integer
      FROM Tbl_Exr_HeadDocument h
      CROSS JOIN hidden
      LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = h.Company AND v.RecNo = h.RNValuta
     WHERE h.Company = p_company AND h.IndexDocument = 250 AND h.Guarantee > 0
       AND h.DocumentDate COLLATE "C" BETWEEN p_start AND p_end
       AND coalesce(h.RNAccountBank <> ALL (hidden.a), true)
       AND (p_party IS NULL OR coalesce(h.RNPersona, h.RNCompany) = p_party)
$$;
REVOKE ALL ON FUNCTION Exr.Fun_PartyStatementRows(integer, integer, varchar, varchar) FROM PUBLIC;

COMMENT ON FUNCTION Exr.Fun_PartyStatementRows IS
    'Treasury lines of the trading-party statement. Called by Sal.Fun_StatementRows (definer).';
