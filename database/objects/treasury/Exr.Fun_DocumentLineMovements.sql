-- What each line of one stored treasury document moves in bank accounts (IsBank 1) and cash boxes (0), per currency:
-- base-currency amounts in rials, other currencies in their own units; a revaluation line moves no units of a
-- foreign currency. A movement belongs to the document that makes it, dated by it, also where its amount or
-- account comes from the instrument's earlier line (same Series and Serial, or AggreementNumber of a guarantee
-- letter): Exr.Fun_RelatedDocuments names the documents whose movements a change of one document can touch.
--   cash: receipts in, payments and imprest holders' receipts (216) out; cheques and notes issued for cash (sub-kind 2) into the box; a bank
--     withdrawal transferred to the box; these two not when the line's article of operation 0 is booked to
--     the person who stands for the cash (AsCash), whose money comes in by a cash receipt of its own;
--   bank advices: deposits into, withdrawals out of the line's account (with the fee, in the account's units,
--     when the line has a counter party of any kind), a withdrawal transferred into the company's other account;
--   cheques (203) and notes (233): paid on issue out of the document's account, and into the counter account
--     when issued to it (sub-kind 1, cheques with operation 5); paid later out of it by their due document
--     (204, 234) unless they were paid on issue; a returned instrument (206, 236) that was paid on issue
--     comes back;
--   received cheques (207) collected by the bank they were handed to (209) or by a lawyer into the company's
--     account (212), and notes (237) collected into a bank (239, 242; sub-kind 1);
--   guarantee letters: the blocked deposit of one given (220, not an opening) out, an extension's (221) in or
--     out by its line, the deposit released by the return (222) or the due (229) in; a received letter
--     cashed (226) in by its line, which holds the letter's amount when it was cashed.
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
        SELECT h.IndexDocument, h.IndexKind, h.IndexKind1, h.Established, h.Box, h.DocumentDate,
               h.RNAccountBank AS HeadBank, coalesce(h.RNAccountBank_Formal, d.DRNBankAccount) AS CounterBank,
               coalesce(h.RNCash, d.DRNCash) AS CounterCash, d.*,
               coalesce(d.DRNValuta, h.RNValuta, h.Base) AS Valuta, h.Base,
               coalesce(d.DRNPersona, h.RNPersona, d.DRNCompany, h.RNCompany, h.RNAccountBank_Formal,
                        d.DRNBankAccount, h.RNCash, d.DRNCash) IS NOT NULL AS HasParty,
               -- An advice's fee is in rials: in a foreign account it takes its worth in the account's units.
               CASE WHEN coalesce(d.DRNValuta, h.RNValuta, h.Base) = h.Base THEN d.WageNum
                    ELSE round(d.WageNum / nullif(d.RateValuta, 0), 4) END AS FeeUnits
          FROM h JOIN Tbl_Exr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo),
    -- Lines whose cash side is booked to the person standing for the cash.
    toCashPerson AS (
        SELECT a.RefDRecNo AS DRecNo FROM Tbl_Exr_DetailAccounting a
          JOIN Tbl_Acc_DefinePersona p ON p.Company = a.Company AND p.RecNo = a.RNPersona AND p.AsCash = 1
         WHERE a.Company = p_company AND a.RefRecNo = p_recno AND a.Id_OperationConsts = 0),
    -- The instrument's earlier line of the kinds given, latest first.
    earlier AS (
        SELECT l.DRecNo, e.Kind, e.Num, e.Rial, e.Valuta, e.Bank, e.PaidOnIssue, e.PriceBlock
          FROM l
         CROSS JOIN LATERAL (
               SELECT eh.IndexDocument AS Kind, ed.Num, ed.Rial, ed.DRNValuta AS Valuta, eh.RNAccountBank AS Bank,
                      eh.DocumentDate = ed.Date
                      AND (eh.IndexDocument = 233 OR ed.Id_OperationConsts = 5) AS PaidOnIssue,
                      ed.PriceBlock
                 FROM Tbl_Exr_DetailDocument ed
                 JOIN Tbl_Exr_HeadDocument eh ON eh.Company = ed.Company AND eh.RecNo = ed.RefRecNo
                WHERE ed.Company = p_company AND eh.RecNo <> l.RefRecNo
                  AND eh.IndexDocument = CASE l.IndexDocument WHEN 204 THEN 203 WHEN 206 THEN 203
                                                              WHEN 234 THEN 233 WHEN 236 THEN 233
                                                              WHEN 209 THEN 207 WHEN 212 THEN 207
                                                              WHEN 239 THEN 237 WHEN 242 THEN 237
                                                              WHEN 221 THEN 220 WHEN 222 THEN 220
                                                              WHEN 229 THEN 220 WHEN 226 THEN 225 END
                  AND CASE WHEN l.IndexDocument IN (221, 222, 226, 229)
                           THEN btrim(coalesce(l.AggreementNumber, '')) <> ''
                                AND ed.AggreementNumber = l.AggreementNumber
                           ELSE l.Serial IS NOT NULL AND ed.Serial = l.Serial
                                AND ed.Series = l.Series END
                ORDER BY eh.DocumentDate DESC, eh.DayNo DESC LIMIT 1) e
         WHERE l.IndexDocument IN (204, 206, 209, 212, 221, 222, 226, 229, 234, 236, 239, 242)),
    m AS (
        -- Cash receipts and payments.
        SELECT l.DRecNo, 0::smallint AS IsBank, l.Box AS Account, l.Valuta, l.IndexKind1 = 4 AS Revaluation,
               CASE WHEN l.IndexDocument = 201 THEN 1 ELSE -1 END * l.Num AS NumAmount,
               CASE WHEN l.IndexDocument = 201 THEN 1 ELSE -1 END * l.Rial AS RialAmount
          FROM l WHERE l.IndexDocument IN (201, 202, 216)
        UNION ALL
        -- Bank advices: the line's own account.
        SELECT l.DRecNo, 1::smallint, l.DRNAccountBank, NULL, l.IndexKind1 = 4,
               CASE WHEN l.IndexKind = 0 THEN l.Num
                    ELSE -(l.Num + CASE WHEN l.HasParty THEN coalesce(l.FeeUnits, 0) ELSE 0 END) END,
               CASE WHEN l.IndexKind = 0 THEN l.Rial
                    ELSE -(l.Rial + CASE WHEN l.HasParty THEN l.WageNum ELSE 0 END) END
          FROM l WHERE l.IndexDocument = 200
        UNION ALL
        -- A withdrawal transferred to another account of the company or to a cash box.
        SELECT l.DRecNo, 1::smallint, l.CounterBank, NULL, l.IndexKind1 = 4, l.Num, l.Rial
          FROM l WHERE l.IndexDocument = 200 AND l.IndexKind = 1 AND l.CounterBank IS NOT NULL
        UNION ALL
        SELECT l.DRecNo, 0::smallint, l.DRNCash, l.Valuta, l.IndexKind1 = 4, l.Num, l.Rial
          FROM l WHERE l.IndexDocument = 200 AND l.IndexKind = 1 AND l.DRNCash IS NOT NULL
                   AND l.DRecNo NOT IN (SELECT c.DRecNo FROM toCashPerson c)
        UNION ALL
        -- Cheques and notes paid on issue leave the document's account.
        SELECT l.DRecNo, 1::smallint, l.HeadBank, NULL, false, -l.Num, -l.Rial
          FROM l WHERE l.Date = l.DocumentDate
                   AND ((l.IndexDocument = 203 AND l.Id_OperationConsts = 5) OR l.IndexDocument = 233)
        UNION ALL
        -- ... and reach the company's own account they were issued to.
        SELECT l.DRecNo, 1::smallint, l.CounterBank, NULL, false, l.Num, l.Rial
          FROM l WHERE l.Date = l.DocumentDate AND l.IndexKind = 1 AND l.Id_OperationConsts = 5
                   AND l.IndexDocument IN (203, 233)
        UNION ALL
        -- Cheques and notes issued for cash reach the box, in the account's currency.
        SELECT l.DRecNo, 0::smallint, l.CounterCash, b.RNValuta, false, l.Num, l.Rial
          FROM l LEFT JOIN Tbl_Acc_DefineAccountBank b ON b.Company = p_company AND b.RecNo = l.HeadBank
         WHERE l.IndexDocument IN (203, 233) AND l.IndexKind = 2
           AND l.DRecNo NOT IN (SELECT c.DRecNo FROM toCashPerson c)
        UNION ALL
        -- An issued instrument paid at its due date, or one paid on issue that came back.
        SELECT l.DRecNo, 1::smallint, e.Bank, e.Valuta, false,
               CASE WHEN l.IndexDocument IN (204, 234) THEN -e.Num ELSE e.Num END,
               CASE WHEN l.IndexDocument IN (204, 234) THEN -e.Rial ELSE e.Rial END
          FROM l JOIN earlier e ON e.DRecNo = l.DRecNo
         WHERE (l.IndexDocument IN (204, 234) AND NOT e.PaidOnIssue)
            OR (l.IndexDocument IN (206, 236) AND e.PaidOnIssue)
        UNION ALL
        -- A received instrument collected into a bank account.
        SELECT l.DRecNo, 1::smallint,
               CASE WHEN l.IndexDocument IN (209, 239) THEN l.CounterBank ELSE l.HeadBank END, e.Valuta, false,
               e.Num, e.Rial
          FROM l JOIN earlier e ON e.DRecNo = l.DRecNo
         WHERE l.IndexDocument IN (209, 212, 239, 242)
        UNION ALL
        -- Guarantee letters given: the blocked amount leaves the account, an extension moves it by its line,
        -- a return brings it back; a received letter cashed brings its amount in.
        SELECT l.DRecNo, 1::smallint, l.HeadBank, NULL, false, -l.PriceBlock, -l.PriceBlock
          FROM l WHERE l.IndexDocument = 220 AND l.Established = 0
        UNION ALL
        SELECT l.DRecNo, 1::smallint, e.Bank, NULL, false,
               CASE l.AdvertNo WHEN 2 THEN 1 ELSE -1 END * l.PriceBlock,
               CASE l.AdvertNo WHEN 2 THEN 1 ELSE -1 END * l.PriceBlock
          FROM l JOIN earlier e ON e.DRecNo = l.DRecNo
         WHERE l.IndexDocument = 221 AND l.AdvertIndex IN (2, 3) AND l.AdvertNo IN (1, 2)
        UNION ALL
        SELECT l.DRecNo, 1::smallint, e.Bank, NULL, false, l.PriceBlock, l.PriceBlock
          FROM l JOIN earlier e ON e.DRecNo = l.DRecNo WHERE l.IndexDocument IN (222, 229)
        UNION ALL
        SELECT l.DRecNo, 1::smallint, l.HeadBank, l.Valuta, false, l.Num, l.Rial
          FROM l JOIN earlier e ON e.DRecNo = l.DRecNo WHERE l.IndexDocument = 226)
    SELECT m.DRecNo, m.IsBank, m.Account, v.Valuta,
           sum(CASE WHEN v.Valuta = (SELECT Base FROM h) THEN coalesce(m.RialAmount, 0)
                    WHEN m.Revaluation THEN 0 ELSE coalesce(m.NumAmount, 0) END)
      FROM m
      LEFT JOIN Tbl_Acc_DefineAccountBank b ON m.IsBank = 1 AND b.Company = p_company AND b.RecNo = m.Account
     CROSS JOIN LATERAL (SELECT coalesce(m.Valuta, b.RNValuta, (SELECT Base FROM h)) AS Valuta) v
     WHERE m.Account IS NOT NULL
     GROUP BY m.DRecNo, m.IsBank, m.Account, v.Valuta
$$;

COMMENT ON FUNCTION Exr.Fun_DocumentLineMovements IS
    'The bank and cash movements of each line of one stored treasury document. Called by Exr.Fun_DocumentMovements and Exr.Fun_StockLowest.';
