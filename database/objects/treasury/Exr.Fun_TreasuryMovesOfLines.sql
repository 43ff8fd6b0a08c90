-- The treasury overview's movements of the document lines p_lines, one row each: Side 1 enters the group
-- (debtor), -1 leaves it (creditor). Num is the amount in the movement's currency; Rial the amount the
-- overview's rial view counts (times the rate, rounded where the group rounds). ByAccounting marks the
-- groups whose opening registrations (Accounting 0) count as opening whatever their date. ObjKind names the
-- object's kind (11 cash box, 7 bank account, 2 person, 3 company); CashId and BankId what the access switch
-- restricts. A line's movement may take its amount and party from other lines: the first line of its
-- instrument (by series and serial) or of its guarantee letter (by agreement number), and the line it
-- refers to; only those are read beside the asked ones. The last columns are what the turnover shows of
-- the line and its document.
-- Groups: 01 cash boxes, 02 bank accounts, 03 received instruments at the cash box, 04 in collection at a
-- bank, 05 bounced or idle at the cash box, 06 handed to third parties, 07 to a lawyer, 08 returned to
-- their owner, 09 payable instruments, 10 our guarantees with others, 11 others' guarantees with us, 12
-- handed to a debt buyer.
DROP FUNCTION IF EXISTS Exr.Fun_TreasuryMovesOfLines(integer, integer[]);
CREATE FUNCTION Exr.Fun_TreasuryMovesOfLines(p_company integer, p_lines integer[])
RETURNS TABLE (Grp varchar(2), Side smallint, RecNo integer, DRecNo integer, IndexDocument integer,
               MoveDate varchar(10), Accounting smallint, ByAccounting boolean, ObjKind smallint, ObjId integer,
               Valuta integer, Num numeric, Rial numeric, Rate numeric, CashId integer, BankId integer,
               Label varchar(100), AdvertRecNo integer, Series varchar(50), Serial bigint, Des varchar(1000), FiscalYear varchar(10), DocumentNo integer, DayNo integer, IndexState smallint,
               OperationDate varchar(10), Persona integer, Party integer, NameArm varchar(200), DRNBank integer,
               NumberAccount varchar(50))
-- PL/pgSQL keeps the statement's plan for the session: a save works out a few lines, and planning the
-- statement anew would take longer than running it. The plan is made for a few lines and serves a
-- statement of any size, so it holds no join that a nested loop over many lines could make quadratic:
-- lines are found by their keys (arrays an index scans, lookups each line makes by a key), an
-- instrument's or letter's first line is taken by a window over the lines instead of a join of them, and
-- what the turnover shows rides along with each line.
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    WITH asked AS (
        SELECT d.DRecNo, d.Series, d.Serial, d.AggreementNumber, d.AdvertRecNo FROM Tbl_Exr_DetailDocument d
         WHERE d.Company = p_company AND d.DRecNo = ANY (p_lines)),
    reach AS (
        SELECT x.DRecNo, bool_or(x.Asked) AS Asked FROM (
            SELECT a.DRecNo, true AS Asked FROM asked a
            UNION ALL SELECT a.AdvertRecNo, false FROM asked a WHERE a.AdvertRecNo IS NOT NULL
            UNION ALL SELECT d.DRecNo, false FROM asked a
                CROSS JOIN LATERAL (SELECT d.DRecNo FROM Tbl_Exr_DetailDocument d
                                     WHERE d.Company = p_company AND d.Serial = a.Serial AND d.Series = a.Series
                                    OFFSET 0) d
               WHERE a.Serial IS NOT NULL
            UNION ALL SELECT d.DRecNo, false FROM asked a
                CROSS JOIN LATERAL (SELECT d.DRecNo FROM Tbl_Exr_DetailDocument d
                                     WHERE d.Company = p_company AND d.AggreementNumber = a.AggreementNumber OFFSET 0) d
               WHERE a.AggreementNumber IS NOT NULL) x
         GROUP BY x.DRecNo),
    -- Every line reached, each found by its key; Asked marks the lines whose movements are given. (OFFSET 0
    -- keeps a lookup a lookup: the planner may not turn it into a join that rescans the table.)
    lr AS MATERIALIZED (
        SELECT h.RecNo, d.DRecNo, h.IndexDocument, h.DocumentDate, h.Accounting, h.IndexKind, h.IndexKind1,
               coalesce(h.IndexNow, 1) AS IndexNow, h.RNAccountBank AS HeadBank,
               h.RNAccountBank_Formal AS FormalBank,
               coalesce(h.RNCash, d.DRNCash, (SELECT c.RecNo FROM Tbl_Acc_DefineCash c
                                               WHERE c.Company = h.Company AND c.CodeCash = h.CodeCash)) AS Box,
               coalesce(d.DRNValuta, h.RNValuta, (SELECT dbo.Fun_Acc_BaseValuta(p_company))) AS Valuta,
               coalesce(nullif(d.RateValuta, 0), 1) AS Rate, d.Num, d.WageNum, d.Date, d.Stagnant,
               d.DRNAccountBank, d.Id_OperationConsts, d.AdvertRecNo, coalesce(d.Series, '0') AS Series, d.Serial,
               d.Des, coalesce(d.DRNPersona, h.RNPersona) AS Persona, coalesce(d.DRNCompany, h.RNCompany) AS Party,
               btrim(coalesce(d.Date, ''), ' /') <> '' AS Dated, h.Established, coalesce(d.PriceBlock, 0) AS PriceBlock,
               d.AggreementNumber, d.AdvertIndex, d.AdvertNo AS DAdvertNo, r.Asked,
               -- The currency of the document's account (the issued instruments' movements).
               (SELECT b.RNValuta FROM Tbl_Acc_DefineAccountBank b
                 WHERE b.Company = p_company AND b.RecNo = h.RNAccountBank) AS HeadBankValuta,
               -- The line's cash side booked to the person standing for the cash.
               r.Asked AND EXISTS (
                   SELECT 1 FROM Tbl_Exr_DetailAccounting a
                     JOIN Tbl_Acc_DefinePersona p ON p.Company = a.Company AND p.RecNo = a.RNPersona AND p.AsCash = 1
                    WHERE a.Company = p_company AND a.RefDRecNo = d.DRecNo AND a.Id_OperationConsts = 0) AS CashPerson,
               -- The line it refers to, where that is a line with a date.
               rh.IndexDocument AS RKind, rh.IndexKind AS RIndexKind,
               CASE WHEN rh.RecNo IS NOT NULL THEN coalesce(rd.DRNPersona, rh.RNPersona) END AS RPersona,
               CASE WHEN rh.RecNo IS NOT NULL THEN coalesce(rd.DRNCompany, rh.RNCompany) END AS RParty,
               -- What the turnover shows of the line and its document.
               h.FiscalYear AS TFiscalYear, h.DocumentNo AS TDocumentNo, h.DayNo AS TDayNo,
               h.IndexState AS TIndexState,
               -- A given letter's date extension shows the later of its two expiry dates.
               coalesce(CASE WHEN h.IndexDocument = 221 AND d.AdvertIndex = 1
                             THEN greatest(nullif(d.ExpirationDate, ''), nullif(d.ExpirationDateReNew, '')) END,
                        nullif(d.ExpirationDate, ''), d.Date)::varchar(10) AS TOperationDate,
               coalesce(h.RNPersona, d.DRNPersona) AS TPersona, coalesce(h.RNCompany, d.DRNCompany) AS TParty,
               d.NameArm AS TNameArm, d.DRNBank AS TDRNBank, d.NumberAccount AS TNumberAccount
          FROM reach r
         CROSS JOIN LATERAL (SELECT d.* FROM Tbl_Exr_DetailDocument d
                              WHERE d.Company = p_company AND d.DRecNo = r.DRecNo OFFSET 0) d
         CROSS JOIN LATERAL (SELECT h.* FROM Tbl_Exr_HeadDocument h
                              WHERE h.Company = p_company AND h.RecNo = d.RefRecNo OFFSET 0) h
          LEFT JOIN LATERAL (SELECT rd.RefRecNo, rd.DRNPersona, rd.DRNCompany FROM Tbl_Exr_DetailDocument rd
                              WHERE rd.Company = p_company AND rd.DRecNo = d.AdvertRecNo OFFSET 0) rd ON true
          LEFT JOIN LATERAL (SELECT rh.RecNo, rh.IndexDocument, rh.IndexKind, rh.RNPersona, rh.RNCompany
                               FROM Tbl_Exr_HeadDocument rh
                              WHERE rh.Company = p_company AND rh.RecNo = rd.RefRecNo
                                AND rh.DocumentDate IS NOT NULL OFFSET 0) rh ON true
         -- A document without a date moves nothing on any day.
         WHERE h.DocumentDate IS NOT NULL),
    -- Each line with its instrument's receipt (207, 237) or issue (203, 233) line and its guarantee letter's
    -- first line, given (220) or received (225), and whom that names: the first of that kind by date among
    -- the instrument's or letter's lines (Has... false: none).
    w AS MATERIALIZED (
        SELECT x.*,
               first_value(x.IndexDocument = x.FirstKind) OVER i AS HasFirst,
               first_value(x.Num) OVER i AS FNum, first_value(x.Rate) OVER i AS FRate,
               first_value(x.Valuta) OVER i AS FValuta, first_value(x.HeadBank) OVER i AS FBank,
               first_value(x.Persona) OVER i AS FPersona, first_value(x.Party) OVER i AS FParty,
               first_value(x.DRecNo) OVER i AS FDRecNo, first_value(x.Dated) OVER i AS FDated,
               first_value(x.Date = x.DocumentDate) OVER i AS FImmediate,
               first_value(x.IndexNow) OVER i AS FIndexNow,
               first_value(x.IndexDocument IN (220, 225)) OVER g AS HasLetter,
               first_value(x.OwnObjKind) OVER g AS LObjKind, first_value(x.OwnObjId) OVER g AS LObjId,
               first_value(x.Rate) OVER g AS LRate, first_value(x.HeadBank) OVER g AS LBank,
               first_value(x.Num) OVER g AS LNum
          FROM (SELECT lr.*,
                       CASE WHEN lr.IndexDocument IN (203, 207, 233, 237) THEN lr.IndexDocument
                            WHEN lr.IndexDocument BETWEEN 204 AND 206 THEN 203
                            WHEN lr.IndexDocument BETWEEN 208 AND 219 THEN 207
                            WHEN lr.IndexDocument BETWEEN 234 AND 236 THEN 233 ELSE 237 END AS FirstKind,
                       CASE WHEN lr.IndexDocument IN (220, 225) THEN lr.IndexDocument
                            WHEN lr.IndexDocument < 225 THEN 220 ELSE 225 END AS LetterKind,
                       CASE WHEN lr.IndexDocument = 225 THEN CASE WHEN lr.Persona IS NOT NULL THEN 2 ELSE 3 END
                            WHEN lr.Party IS NOT NULL THEN 3 WHEN lr.Persona IS NOT NULL THEN 2
                            WHEN lr.FormalBank IS NOT NULL THEN 7 ELSE 11 END::smallint AS OwnObjKind,
                       CASE WHEN lr.IndexDocument = 225 THEN coalesce(lr.Persona, lr.Party)
                            ELSE coalesce(lr.Party, lr.Persona, lr.FormalBank, lr.Box) END AS OwnObjId
                  FROM lr) x
        WINDOW i AS (PARTITION BY x.Series, x.Serial, x.FirstKind
                     ORDER BY x.IndexDocument = x.FirstKind DESC, x.DocumentDate, x.DRecNo),
               g AS (PARTITION BY x.AggreementNumber, x.LetterKind
                     ORDER BY x.IndexDocument IN (220, 225) DESC, x.DocumentDate, x.DRecNo)),
    -- The asked lines.
    l AS (SELECT w.* FROM w WHERE w.Asked),
    -- By families of kinds, so that a line meets only the movements its kind may make.
    moneyLines AS (
        SELECT l.*, m.* FROM l
         CROSS JOIN LATERAL (VALUES
            -- Cash receipts and payments (a revaluation line counts one unit).
            (CASE WHEN l.IndexDocument IN (201, 202, 216) THEN '01' END, CASE WHEN l.IndexDocument = 201 THEN 1 ELSE -1 END,
             11::smallint, l.Box, CASE WHEN l.IndexKind1 = 4 THEN 1 ELSE l.Num END, l.IndexDocument = 201,
             CASE l.IndexDocument WHEN 201 THEN 'دریافت وجه نقد' WHEN 216 THEN 'دریافتی تنخواه گردان'
                                  ELSE 'پرداخت وجه نقد' END
             || CASE WHEN l.IndexKind1 = 4 THEN ' (تسعیر ارز)' ELSE '' END)
         ) AS m(MGrp, MSide, MObjKind, MObjId, MNum, MRound, MLabel)
         WHERE l.IndexDocument IN (201, 202, 216) AND m.MGrp IS NOT NULL
        UNION ALL
        SELECT l.*, m.* FROM l
         CROSS JOIN LATERAL (VALUES
            -- Deposits into the line's account.
            (CASE WHEN l.IndexDocument = 200 AND l.IndexKind = 0 THEN '02' END, 1, 7::smallint, l.DRNAccountBank,
             CASE WHEN l.IndexKind1 = 4 THEN 1 ELSE l.Num END, false, 'واربز به بانک'),
            -- Withdrawals out of it (with the fee when the line has a counter party) ...
            (CASE WHEN l.IndexDocument = 200 AND l.IndexKind = 1 THEN '02' END, -1, 7::smallint, l.DRNAccountBank,
             CASE WHEN l.IndexKind1 = 4 THEN 1
                  ELSE l.Num + CASE WHEN coalesce(l.Persona, l.Party, l.FormalBank, l.Box) > 1 THEN l.WageNum
                                    ELSE 0 END END, false, 'برداشت از بانک'),
            -- ... into the company's other account ...
            (CASE WHEN l.IndexDocument = 200 AND l.IndexKind = 1 AND l.FormalBank > 1 THEN '02' END, 1,
             7::smallint, l.FormalBank, CASE WHEN l.IndexKind1 = 4 THEN 1 ELSE l.Num END, false, 'برداشت از بانک'),
            -- ... or into a cash box, in the home currency.
            (CASE WHEN l.IndexDocument = 200 AND l.Box > 0 AND NOT l.CashPerson
                  THEN '01' END, 1, 11::smallint, l.Box, l.Num + l.WageNum, false, 'دریافت وجه نقد')
         ) AS m(MGrp, MSide, MObjKind, MObjId, MNum, MRound, MLabel)
         WHERE l.IndexDocument IN (200) AND m.MGrp IS NOT NULL
        UNION ALL
        SELECT l.*, m.* FROM l
         CROSS JOIN LATERAL (VALUES
            -- Cheques and notes issued for cash reach the box.
            (CASE WHEN l.IndexDocument IN (203, 233) AND l.IndexKind = 2
                       AND NOT l.CashPerson THEN '01' END, 1, 11::smallint, l.Box,
             l.Num, true, 'دریافت وجه نقد'),
            -- Issued on their due date: out of the document's account, into our account they were issued to.
            (CASE WHEN l.IndexDocument IN (203, 233) AND l.Date = l.DocumentDate
                       AND coalesce(l.Id_OperationConsts, 0) NOT IN (36, 37) THEN '02' END, -1, 7::smallint,
             l.HeadBank, l.Num, true, 'برداشت از بانک'),
            (CASE WHEN l.IndexDocument IN (203, 233) AND l.Date = l.DocumentDate AND l.IndexKind = 1
                       AND coalesce(l.Id_OperationConsts, 0) NOT IN (36, 37) THEN '02' END, 1, 7::smallint,
             l.FormalBank, l.Num, true, 'واربز به بانک'),
            -- Dated and not due on issue: payable.
            (CASE WHEN l.IndexDocument IN (203, 233) AND l.Dated AND l.Date <> l.DocumentDate THEN '09' END, -1,
             7::smallint, l.HeadBank, l.Num, true,
             CASE WHEN l.IndexDocument = 203 THEN 'پرداخت چک' ELSE 'پرداخت سفته' END),
            -- Our guarantee instruments and letters with others.
            (CASE WHEN l.IndexDocument IN (203, 233, 220) AND (l.IndexDocument = 220 OR NOT l.Dated) THEN '10' END, -1,
             CASE WHEN l.Party IS NOT NULL THEN 3 WHEN l.Persona IS NOT NULL THEN 2 WHEN l.FormalBank IS NOT NULL
                  THEN 7 ELSE 11 END::smallint, coalesce(l.Party, l.Persona, l.FormalBank, l.Box), l.Num, true,
             CASE l.IndexDocument WHEN 203 THEN 'پرداخت چک تضمینی' WHEN 233 THEN 'پرداخت سفته تضمینی'
                  ELSE CASE WHEN l.Established = 1 THEN 'پرداخت ضمانت نامه (استقرار)' ELSE 'پرداخت ضمانت نامه' END END)
         ) AS m(MGrp, MSide, MObjKind, MObjId, MNum, MRound, MLabel)
         WHERE l.IndexDocument IN (203, 233, 220) AND m.MGrp IS NOT NULL
        UNION ALL
        SELECT l.*, m.* FROM l
         CROSS JOIN LATERAL (VALUES
            -- Received dated instruments held at the cash box.
            (CASE WHEN l.IndexDocument IN (207, 237) AND l.Dated AND l.IndexNow = 1 AND l.Stagnant = 0 THEN '03' END,
             1, CASE WHEN l.Persona IS NOT NULL THEN 2 ELSE 3 END::smallint, coalesce(l.Persona, l.Party), l.Num,
             true, CASE WHEN l.IndexDocument = 207 THEN 'دریافت چک' ELSE 'دریافت سفته' END),
            -- ... or left without action there.
            (CASE WHEN l.IndexDocument IN (207, 237) AND l.Dated AND l.IndexNow = 1 AND l.Stagnant = 1 THEN '05' END,
             1, CASE WHEN l.Persona IS NOT NULL THEN 2 ELSE 3 END::smallint, coalesce(l.Persona, l.Party), l.Num,
             true, CASE WHEN l.IndexDocument = 207 THEN 'چک دریافتی_بدون اقدام' ELSE 'سفته دریافتی_بدون اقدام' END),
            -- Others' guarantee instruments and letters with us.
            (CASE WHEN (l.IndexDocument IN (207, 237) AND NOT l.Dated) OR l.IndexDocument = 225 THEN '11' END, 1,
             CASE WHEN l.Persona IS NOT NULL THEN 2 ELSE 3 END::smallint, coalesce(l.Persona, l.Party), l.Num,
             false, CASE l.IndexDocument WHEN 207 THEN 'دریافت چک تضمینی' WHEN 237 THEN 'دریافت سفته تضمینی'
                         ELSE 'دریافت ضمانت نامه' END)
         ) AS m(MGrp, MSide, MObjKind, MObjId, MNum, MRound, MLabel)
         WHERE l.IndexDocument IN (207, 237, 225) AND m.MGrp IS NOT NULL),
    -- Movements that take their amount from the instrument's receipt or issue line.
    follow AS (
        SELECT l.* FROM l
         WHERE l.HasFirst AND l.Serial IS NOT NULL
           AND l.IndexDocument IN (204, 205, 206, 208, 209, 210, 211, 212, 213, 214, 215, 218, 219, 234, 235, 236,
                                   238, 239, 240, 241, 242, 243, 244, 245)),
    followMoves AS (
    -- By families of kinds, as the money lines.
        SELECT f.*, m.* FROM follow f
         CROSS JOIN LATERAL (VALUES
            -- A dated issued instrument settled by its due date or its return: out of the account, off payable.
            (CASE WHEN f.IndexDocument IN (204, 234) AND f.FDated AND NOT f.FImmediate THEN '02' END, -1,
             7::smallint, f.FBank,
             CASE WHEN f.IndexDocument = 204 THEN 'برداشت از بانک' ELSE 'برداشت از بانک' END),
            (CASE WHEN f.IndexDocument IN (204, 206, 234, 236) AND f.FDated AND NOT f.FImmediate THEN '09' END, 1,
             7::smallint, f.FBank,
             CASE f.IndexDocument WHEN 204 THEN 'سررسید چک پرداختی' WHEN 206 THEN 'استرداد چک پرداختی'
                                  WHEN 234 THEN 'سررسید سفته های پرداختی' ELSE 'استرداد سفته پرداختی' END),
            -- Our guarantee instruments back, or made ordinary.
            (CASE WHEN f.IndexDocument IN (205, 206, 235, 236) AND NOT f.FDated THEN '10' END, 1,
             CASE WHEN f.Party IS NOT NULL THEN 3 WHEN f.Persona IS NOT NULL THEN 2 ELSE 7 END::smallint,
             coalesce(f.Party, f.Persona, f.FormalBank),
             CASE f.IndexDocument WHEN 205 THEN 'تبدیل چک تضمینی پرداختی' WHEN 235 THEN 'تبدیل سفته تضمینی پرداختی'
                  WHEN 206 THEN 'استرداد چک تضمینی' ELSE 'استرداد سفته تضمینی' END),
            -- A paid guarantee instrument made ordinary becomes payable.
            (CASE WHEN f.IndexDocument IN (205, 235) AND NOT f.FDated THEN '09' END, -1, 7::smallint, f.FBank,
             CASE WHEN f.IndexDocument = 205 THEN 'تبدیل چک های پرداختی تضمینی به عادی'
                  ELSE 'تبدیل سفته های پرداختی تضمینی به عادی' END),
            -- An immediate paid cheque or note that came back returns to the account.
            (CASE WHEN f.IndexDocument IN (206, 236) AND f.FDated AND f.FImmediate THEN '02' END, 1, 7::smallint,
             f.FBank, 'استرداد چک پرداختی')
         ) AS m(MGrp, MSide, MObjKind, MObjId, MLabel)
         WHERE f.IndexDocument IN (204, 205, 206, 234, 235, 236) AND m.MGrp IS NOT NULL
        UNION ALL
        SELECT f.*, m.* FROM follow f
         CROSS JOIN LATERAL (VALUES
            -- A received instrument handed to a bank, collected or bounced there.
            (CASE WHEN f.IndexDocument IN (208, 238) AND f.IndexKind = 1 THEN '04' END, 1, 7::smallint,
             f.FormalBank, 'واگذاری به بانک'),
            -- Handed over or returned to its owner: leaves the cash box.
            (CASE WHEN f.IndexDocument IN (208, 215, 238, 245) AND f.AdvertRecNo = f.FDRecNo AND f.FDated
                       AND f.FIndexNow = 1 THEN '03' END, -1,
             CASE WHEN f.FPersona IS NOT NULL THEN 2 ELSE 3 END::smallint, coalesce(f.FPersona, f.FParty),
             CASE f.IndexDocument WHEN 215 THEN 'استرداد چک به صاحب چک' WHEN 245 THEN 'استرداد سفته به صاحب سفته'
                  ELSE CASE WHEN f.IndexDocument = 208 THEN 'واگذاری چک' ELSE 'واگذاری سفته' END
                       || CASE f.IndexKind WHEN 1 THEN ' به بانک' WHEN 2 THEN ' به غیر' WHEN 3 THEN ' به وکیل'
                                           ELSE ' به خریددین' END END),
            (CASE WHEN f.IndexDocument IN (208, 215, 238, 245) AND f.RKind IN (210, 211, 213, 219, 240, 241, 243)
                  THEN '05' END, -1,
             CASE WHEN f.FPersona IS NOT NULL THEN 2 ELSE 3 END::smallint, coalesce(f.FPersona, f.FParty),
             CASE f.IndexDocument WHEN 215 THEN 'استرداد چک' WHEN 245 THEN 'استرداد سفته'
                  WHEN 208 THEN 'واگذاری مجدد چک' ELSE 'واگذاری مجدد سفته' END),
            -- Handed to a third party, a lawyer or a debt buyer, and back or settled from there; notes come
            -- back from a lawyer or a debt buyer by one kind, so their hand-over's way decides the group.
            (CASE WHEN f.IndexDocument IN (208, 238) THEN CASE f.IndexKind WHEN 2 THEN '06' WHEN 3 THEN '07'
                                                                            WHEN 4 THEN '12' END END, 1,
             CASE WHEN f.Persona IS NOT NULL THEN 2 ELSE 3 END::smallint, coalesce(f.Persona, f.Party),
             CASE f.IndexKind WHEN 2 THEN 'واگذاری به غیر' WHEN 3 THEN 'واگذاری به وکیل' ELSE 'واگذاری به خرید دین' END),
            -- Returned to its owner.
            (CASE WHEN f.IndexDocument = 215 THEN '08' END, 1,
             CASE WHEN f.Persona IS NOT NULL THEN 2 ELSE 3 END::smallint, coalesce(f.Persona, f.Party),
             'استرداد چک دریافتی'),
            -- Others' guarantee instruments made ordinary or given back.
            (CASE WHEN f.IndexDocument IN (214, 215, 244, 245) AND NOT f.FDated THEN '11' END, -1,
             CASE WHEN f.FPersona IS NOT NULL THEN 2 ELSE 3 END::smallint, coalesce(f.FPersona, f.FParty),
             CASE f.IndexDocument WHEN 214 THEN 'تبديل چک دريافتي' WHEN 244 THEN 'تبديل سفته دريافتي'
                  WHEN 215 THEN 'استرداد چک دریافتی' ELSE 'استرداد سفته دریافتی' END)
         ) AS m(MGrp, MSide, MObjKind, MObjId, MLabel)
         WHERE f.IndexDocument IN (208, 215, 238, 245) AND m.MGrp IS NOT NULL
        UNION ALL
        SELECT f.*, m.* FROM follow f
         CROSS JOIN LATERAL (VALUES
            (CASE WHEN f.IndexDocument IN (209, 239) AND f.IndexKind = 1 THEN '04' END, -1, 7::smallint,
             f.FormalBank, CASE WHEN f.IndexDocument = 209 THEN 'وصول چک' ELSE 'وصول سفته' END),
            (CASE WHEN f.IndexDocument IN (209, 239) AND f.IndexKind1 = 1 THEN '02' END, 1, 7::smallint,
             f.FormalBank, 'واربز به بانک'),
            (CASE WHEN f.IndexDocument IN (210, 240) AND f.IndexKind = 1 THEN '04' END, -1, 7::smallint,
             f.FormalBank, CASE WHEN f.IndexDocument = 210 THEN 'برگشت چک' ELSE 'برگشت سفته' END),
            -- Bounced, or come back from a holder, to the cash box; and from there on again.
            (CASE WHEN f.IndexDocument IN (210, 211, 213, 219, 240, 241, 243) THEN '05' END, 1,
             CASE WHEN f.FPersona IS NOT NULL THEN 2 ELSE 3 END::smallint, coalesce(f.FPersona, f.FParty),
             CASE f.IndexDocument WHEN 210 THEN 'برگشت چک ' WHEN 211 THEN 'برگشت از واگذاری به غیر'
                  WHEN 213 THEN 'برگشت توسط وکیل' WHEN 219 THEN 'برگشت از واگذاری به خریددین'
                  WHEN 240 THEN 'برگشت سفته' WHEN 241 THEN ' برگشت از غیر' ELSE ' برگشت از وکیل' END)
         ) AS m(MGrp, MSide, MObjKind, MObjId, MLabel)
         WHERE f.IndexDocument IN (209, 210, 239, 240) AND m.MGrp IS NOT NULL
        UNION ALL
        SELECT f.*, m.* FROM follow f
         CROSS JOIN LATERAL (VALUES
            -- Bounced, or come back from a holder, to the cash box; and from there on again.
            (CASE WHEN f.IndexDocument IN (210, 211, 213, 219, 240, 241, 243) THEN '05' END, 1,
             CASE WHEN f.FPersona IS NOT NULL THEN 2 ELSE 3 END::smallint, coalesce(f.FPersona, f.FParty),
             CASE f.IndexDocument WHEN 210 THEN 'برگشت چک ' WHEN 211 THEN 'برگشت از واگذاری به غیر'
                  WHEN 213 THEN 'برگشت توسط وکیل' WHEN 219 THEN 'برگشت از واگذاری به خریددین'
                  WHEN 240 THEN 'برگشت سفته' WHEN 241 THEN ' برگشت از غیر' ELSE ' برگشت از وکیل' END),
            (CASE WHEN f.IndexDocument IN (211, 241) THEN '06'
                  WHEN f.IndexDocument IN (212, 213) OR (f.IndexDocument IN (242, 243) AND coalesce(f.RIndexKind, 3) = 3)
                      THEN '07'
                  WHEN f.IndexDocument IN (218, 219) OR (f.IndexDocument IN (242, 243) AND f.RIndexKind = 4) THEN '12'
                  END, -1,
             CASE WHEN coalesce(f.RPersona, f.Persona) IS NOT NULL THEN 2 ELSE 3 END::smallint,
             coalesce(f.RPersona, f.RParty, f.Persona, f.Party),
             CASE f.IndexDocument WHEN 211 THEN 'برگشت از واگذاری' WHEN 241 THEN 'برگشت از واگذاری'
                  WHEN 212 THEN 'وصول از واگذاري به وکيل' WHEN 213 THEN 'برگشت از واگذاري به وکيل'
                  WHEN 218 THEN 'وصول از واگذاري به خریددین' WHEN 219 THEN 'برگشت از واگذاري به خریددین'
                  WHEN 242 THEN 'وصول سفته از واگذاری' ELSE 'برگشت سفته از واگذاری' END)
         ) AS m(MGrp, MSide, MObjKind, MObjId, MLabel)
         WHERE f.IndexDocument IN (211, 212, 213, 218, 219, 241, 242, 243) AND m.MGrp IS NOT NULL
        UNION ALL
        SELECT f.*, m.* FROM follow f
         CROSS JOIN LATERAL (VALUES
            -- A guarantee instrument received and made ordinary enters the cash box's instruments.
            (CASE WHEN f.IndexDocument IN (214, 244) AND f.Dated THEN '03' END, 1,
             CASE WHEN f.FPersona IS NOT NULL THEN 2 ELSE 3 END::smallint, coalesce(f.FPersona, f.FParty),
             CASE WHEN f.IndexDocument = 214 THEN 'چک تبدیل شده تضمینی به عادی' ELSE 'سفته تبدیل شده تضمینی به عادی ' END),
            -- Others' guarantee instruments made ordinary or given back.
            (CASE WHEN f.IndexDocument IN (214, 215, 244, 245) AND NOT f.FDated THEN '11' END, -1,
             CASE WHEN f.FPersona IS NOT NULL THEN 2 ELSE 3 END::smallint, coalesce(f.FPersona, f.FParty),
             CASE f.IndexDocument WHEN 214 THEN 'تبديل چک دريافتي' WHEN 244 THEN 'تبديل سفته دريافتي'
                  WHEN 215 THEN 'استرداد چک دریافتی' ELSE 'استرداد سفته دریافتی' END)
         ) AS m(MGrp, MSide, MObjKind, MObjId, MLabel)
         WHERE f.IndexDocument IN (214, 244) AND m.MGrp IS NOT NULL)
    SELECT m.MGrp::varchar(2), m.MSide::smallint, m.RecNo, m.DRecNo, m.IndexDocument, m.DocumentDate,
           m.Accounting, m.MGrp IN ('03', '05', '07', '09', '10', '11', '12'), m.MObjKind, m.MObjId, v.Valuta, m.MNum,
           CASE WHEN m.MRound OR m.MGrp = '01' AND m.IndexDocument = 200 THEN round(m.MNum * v.Rate)
                ELSE m.MNum * v.Rate END,
           v.Rate, CASE WHEN m.MObjKind = 11 AND m.MGrp = '01' THEN m.MObjId END,
           CASE WHEN m.MObjKind = 7 AND m.MGrp IN ('01', '02', '04', '09') THEN m.MObjId
                WHEN m.MGrp IN ('03', '05', '10', '11') THEN m.FormalBank END,
           m.MLabel::varchar(100), m.AdvertRecNo, m.Series, m.Serial, m.Des, m.TFiscalYear, m.TDocumentNo, m.TDayNo, m.TIndexState, m.TOperationDate,
           m.TPersona, m.TParty, m.TNameArm, m.TDRNBank, m.TNumberAccount
      FROM moneyLines m
     CROSS JOIN LATERAL (SELECT CASE WHEN m.MGrp = '01' AND m.IndexDocument = 200 THEN (SELECT dbo.Fun_Acc_BaseValuta(p_company))
                                     WHEN m.IndexDocument IN (203, 233) THEN coalesce(CASE WHEN m.MObjKind = 7 THEN m.HeadBankValuta END, m.Valuta)
                                     ELSE m.Valuta END AS Valuta,
                                CASE WHEN m.MGrp = '01' AND m.IndexDocument = 200 THEN m.Rate ELSE m.Rate END AS Rate) v
    UNION ALL
    SELECT f.MGrp::varchar(2), f.MSide::smallint, f.RecNo, f.DRecNo, f.IndexDocument, f.DocumentDate, f.Accounting,
           f.MGrp IN ('03', '05', '07', '09', '10', '11', '12'), f.MObjKind, f.MObjId, f.FValuta, f.FNum,
           CASE WHEN f.MGrp IN ('04', '06', '07', '08', '12') THEN f.FNum * f.FRate ELSE round(f.FNum * f.FRate) END,
           f.FRate, NULL,
           CASE WHEN f.MObjKind = 7 AND f.MGrp IN ('02', '04', '09') THEN f.MObjId
                WHEN f.MGrp IN ('03', '05', '10', '11') THEN f.FormalBank END,
           f.MLabel::varchar(100), f.AdvertRecNo, f.Series, f.Serial, f.Des, f.TFiscalYear, f.TDocumentNo, f.TDayNo, f.TIndexState, f.TOperationDate,
           f.TPersona, f.TParty, f.TNameArm, f.TDRNBank, f.TNumberAccount
      FROM followMoves f
    UNION ALL
    -- Guarantee letters after they were given (220) or received (225): their extension, return, falling due
    -- and cashing, at the rate of the letter.
    SELECT g.MGrp::varchar(2), g.MSide::smallint, g.RecNo, g.DRecNo, g.IndexDocument, g.DocumentDate, g.Accounting,
           g.MGrp IN ('10', '11'), g.MObjKind, g.MObjId, g.Valuta, g.MNum, round(g.MNum * g.MRate), g.MRate, NULL,
           CASE WHEN g.MGrp = '02' THEN g.MObjId ELSE g.FormalBank END, g.MLabel::varchar(100), g.AdvertRecNo,
           g.AggreementNumber, 0::bigint, g.Des, g.TFiscalYear, g.TDocumentNo, g.TDayNo, g.TIndexState, g.TOperationDate,
           g.TPersona, g.TParty, g.TNameArm, g.TDRNBank, g.TNumberAccount
      FROM (SELECT l.*, m.*
              FROM l
             CROSS JOIN LATERAL (VALUES
                -- Our letter extended (by amount), returned or fallen due.
                (CASE WHEN l.IndexDocument = 221 AND l.AdvertIndex IN (2, 3) THEN '10' END,
                 CASE WHEN l.DAdvertNo = 2 THEN 1 ELSE -1 END, l.LObjKind, l.LObjId, l.Num, l.LRate,
                 'تمدید ضمانت نامه پرداختی'),
                -- Its date extended: a row of no amount, for the turnover to list.
                (CASE WHEN l.IndexDocument = 221 AND l.AdvertIndex = 1 THEN '10' END, 1, l.LObjKind, l.LObjId,
                 0::numeric, l.LRate, 'تمدید (تاریخ) ضمانت نامه پرداختی'),
                (CASE WHEN l.IndexDocument IN (222, 229) THEN '10' END, 1, l.LObjKind, l.LObjId, l.Num, l.LRate,
                 CASE WHEN l.IndexDocument = 222 THEN 'استرداد ضمانت نامه پرداختی' ELSE 'سررسید ضمانت نامه پرداختی' END),
                -- Its blocked deposit at the bank moves with it.
                (CASE WHEN l.IndexDocument = 221 AND l.AdvertIndex IN (2, 3) THEN '02' END,
                 CASE WHEN l.DAdvertNo = 2 THEN 1 ELSE -1 END, 7::smallint, l.LBank, l.PriceBlock, 1::numeric,
                 'تمدید ضمانت نامه'),
                (CASE WHEN l.IndexDocument = 222 THEN '02' END, 1, 7::smallint, coalesce(l.DRNAccountBank, l.LBank),
                 l.PriceBlock, l.LRate, 'واریز به بانک'),
                -- Others' letter extended, cashed into our account or returned.
                (CASE WHEN l.IndexDocument = 227 AND l.AdvertIndex IN (2, 3) THEN '11' END,
                 CASE WHEN l.DAdvertNo = 1 THEN 1 ELSE -1 END, l.LObjKind, l.LObjId, l.Num, l.LRate,
                 'تمدید ضمانت نامه دریافتی'),
                (CASE WHEN l.IndexDocument IN (226, 228) THEN '11' END, -1, l.LObjKind, l.LObjId, l.LNum, l.LRate,
                 'وصول ضمانت نامه'),
                (CASE WHEN l.IndexDocument = 226 THEN '02' END, 1, 7::smallint, l.HeadBank, l.LNum, l.LRate,
                 'واربز به بانک')
             ) AS m(MGrp, MSide, MObjKind, MObjId, MNum, MRate, MLabel)
             WHERE l.HasLetter AND l.AggreementNumber IS NOT NULL
               AND l.IndexDocument IN (221, 222, 226, 227, 228, 229) AND m.MGrp IS NOT NULL) g
    UNION ALL
    -- The deposit blocked for a letter we give leaves the account.
    SELECT '02', -1::smallint, l.RecNo, l.DRecNo, l.IndexDocument, l.DocumentDate, l.Accounting, false, 7::smallint,
           l.HeadBank, l.Valuta, l.PriceBlock, l.PriceBlock, 1::numeric, NULL, l.HeadBank, 'برداشت از بانک',
           l.AdvertRecNo, l.AggreementNumber, 0::bigint, l.Des, l.TFiscalYear, l.TDocumentNo, l.TDayNo, l.TIndexState, l.TOperationDate,
           l.TPersona, l.TParty, l.TNameArm, l.TDRNBank, l.TNumberAccount
      FROM l WHERE l.IndexDocument = 220 AND coalesce(l.Established, 0) = 0 AND l.PriceBlock <> 0;
END $$;
REVOKE ALL ON FUNCTION Exr.Fun_TreasuryMovesOfLines(integer, integer[]) FROM PUBLIC;

COMMENT ON FUNCTION Exr.Fun_TreasuryMovesOfLines IS
    'The treasury overview''s movements of some document lines. Called by Exr.SP_KeepTreasuryMoves and Exr.SP_RecomputeTreasuryMoves.';
