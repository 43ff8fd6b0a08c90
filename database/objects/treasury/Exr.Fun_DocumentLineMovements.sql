-- What each line of one stored treasury document moves in bank accounts (IsBank 1) and cash boxes (0), per currency:
-- base-currency amounts in rials, other currencies in their own units. Cash documents move the box their
-- CodeCash names; bank advices move the lines' own accounts (a withdrawal with its bank fee when it has a
-- counter party) and the account or box a withdrawal is transferred to; a cheque paid on issue leaves the
-- document's account.
CREATE OR REPLACE FUNCTION Exr.Fun_DocumentLineMovements(p_company integer, p_recno integer)
RETURNS TABLE (DRecNo integer, IsBank smallint, RefAccount integer, RefValuta integer, Amount numeric)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH h AS (
        SELECT h.*, dbo.Fun_Acc_BaseValuta(h.Company) AS Base,
               (SELECT c.RecNo FROM Tbl_Acc_DefineCash c
                 WHERE c.Company = h.Company AND c.CodeCash = h.CodeCash) AS Box
          FROM Tbl_Exr_HeadDocument h
         WHERE h.Company = p_company AND h.RecNo = p_recno AND h.Accounting = 1),
    l AS (
        SELECT h.IndexDocument, h.IndexKind, h.Box, h.DocumentDate, h.RNAccountBank AS HeadBank, d.*,
               coalesce(d.DRNValuta, h.RNValuta, h.Base) AS Valuta, h.Base,
               coalesce(d.DRNPersona, h.RNPersona, d.DRNCompany, h.RNCompany) IS NOT NULL AS HasParty
          FROM h JOIN Tbl_Exr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo),
    m AS (
        -- Cash receipts and payments.
        SELECT l.DRecNo, 0::smallint AS IsBank, l.Box AS Account, l.Valuta,
               CASE WHEN l.IndexDocument = 201 THEN 1 ELSE -1 END * l.Num AS NumAmount,
               CASE WHEN l.IndexDocument = 201 THEN 1 ELSE -1 END * l.Rial AS RialAmount
          FROM l WHERE l.IndexDocument IN (201, 202)
        UNION ALL
        -- Bank advices: the line's own account.
        SELECT l.DRecNo, 1::smallint, l.DRNAccountBank, NULL,
               CASE WHEN l.IndexKind = 0 THEN l.Num ELSE -(l.Num + CASE WHEN l.HasParty THEN l.WageNum ELSE 0 END) END,
               CASE WHEN l.IndexKind = 0 THEN l.Rial
                    ELSE -(l.Rial + CASE WHEN l.HasParty THEN l.WageNum ELSE 0 END) END
          FROM l WHERE l.IndexDocument = 200
        UNION ALL
        -- A withdrawal transferred to another account of the company or to a cash box.
        SELECT l.DRecNo, 1::smallint, l.DRNBankAccount, NULL, l.Num, l.Rial
          FROM l WHERE l.IndexDocument = 200 AND l.IndexKind = 1 AND l.DRNBankAccount IS NOT NULL
        UNION ALL
        SELECT l.DRecNo, 0::smallint, l.DRNCash, l.Valuta, l.Num, l.Rial
          FROM l WHERE l.IndexDocument = 200 AND l.IndexKind = 1 AND l.DRNCash IS NOT NULL
        UNION ALL
        -- A cheque paid on issue.
        SELECT l.DRecNo, 1::smallint, l.HeadBank, NULL, -l.Num, -l.Rial
          FROM l WHERE l.IndexDocument = 203 AND l.Id_OperationConsts = 5 AND l.Date = l.DocumentDate)
    SELECT m.DRecNo, m.IsBank, m.Account, v.Valuta,
           sum(CASE WHEN v.Valuta = (SELECT Base FROM h) THEN m.RialAmount ELSE m.NumAmount END)
      FROM m
      LEFT JOIN Tbl_Acc_DefineAccountBank b ON m.IsBank = 1 AND b.Company = p_company AND b.RecNo = m.Account
     CROSS JOIN LATERAL (SELECT coalesce(m.Valuta, b.RNValuta, (SELECT Base FROM h)) AS Valuta) v
     WHERE m.Account IS NOT NULL
     GROUP BY m.DRecNo, m.IsBank, m.Account, v.Valuta
$$;

COMMENT ON FUNCTION Exr.Fun_DocumentLineMovements IS
    'The bank and cash movements of each line of one stored treasury document. Called by Exr.Fun_DocumentMovements and Exr.Fun_StockLowest.';
