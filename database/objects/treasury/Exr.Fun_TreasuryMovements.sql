-- Every movement of the treasury overview's groups up to p_end, one row each, read in one pass over the
-- documents' lines (instruments' earlier lines found by series and serial): Side 1 enters the group (debtor),
-- -1 leaves it (creditor). Num is the amount in the movement's currency; Rial the amount the overview's rial
-- view counts (times the rate, rounded where the group rounds). ByAccounting marks the groups whose opening
-- registrations (Accounting 0) count as opening whatever their date. ObjKind names the object's kind (11 cash
-- box, 7 bank account, 2 person, 3 company); CashId and BankId what the access switch restricts.
-- Groups: 01 cash boxes, 02 bank accounts, 03 received instruments at the cash box, 04 in collection at a
-- bank, 09 payable instruments.
CREATE OR REPLACE FUNCTION Exr.Fun_TreasuryMovements(p_company integer, p_end varchar)
RETURNS TABLE (Grp varchar(2), Side smallint, RecNo integer, DRecNo integer, IndexDocument integer,
               MoveDate varchar(10), Accounting smallint, ByAccounting boolean, ObjKind smallint, ObjId integer,
               Valuta integer, Num numeric, Rial numeric, Rate numeric, CashId integer, BankId integer,
               Label varchar(100), AdvertRecNo integer, Series varchar(30), Serial bigint, Des varchar(1000))
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH l AS MATERIALIZED (
        SELECT h.RecNo, d.DRecNo, h.IndexDocument, h.DocumentDate, h.Accounting, h.IndexKind, h.IndexKind1,
               coalesce(h.IndexNow, 1) AS IndexNow, h.RNAccountBank AS HeadBank,
               h.RNAccountBank_Formal AS FormalBank, coalesce(h.RNCash, d.DRNCash, c.RecNo) AS Box,
               coalesce(d.DRNValuta, h.RNValuta, dbo.Fun_Acc_BaseValuta(p_company)) AS Valuta,
               coalesce(nullif(d.RateValuta, 0), 1) AS Rate, d.Num, d.WageNum, d.Date, d.Stagnant,
               d.DRNAccountBank, d.Id_OperationConsts, d.AdvertRecNo, coalesce(d.Series, '0') AS Series, d.Serial,
               d.Des, coalesce(d.DRNPersona, h.RNPersona) AS Persona, coalesce(d.DRNCompany, h.RNCompany) AS Party,
               btrim(coalesce(d.Date, ''), ' /') <> '' AS Dated
          FROM Tbl_Exr_HeadDocument h
          JOIN Tbl_Exr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
          LEFT JOIN Tbl_Acc_DefineCash c ON c.Company = h.Company AND c.CodeCash = h.CodeCash
         WHERE h.Company = p_company AND h.DocumentDate <= p_end),
    -- Lines whose cash side is booked to the person standing for the cash.
    cashPerson AS (
        SELECT a.RefDRecNo AS DRecNo FROM Tbl_Exr_DetailAccounting a
          JOIN Tbl_Acc_DefinePersona p ON p.Company = a.Company AND p.RecNo = a.RNPersona AND p.AsCash = 1
         WHERE a.Company = p_company AND a.Id_OperationConsts = 0),
    -- The receipt (207, 237) and issue (203, 233) lines of each instrument.
    first AS (
        SELECT DISTINCT ON (l.IndexDocument, l.Series, l.Serial) l.* FROM l
         WHERE l.IndexDocument IN (203, 207, 233, 237) AND l.Serial IS NOT NULL
         ORDER BY l.IndexDocument, l.Series, l.Serial, l.DocumentDate),
    moneyLines AS (
        SELECT l.*, m.* FROM l
         CROSS JOIN LATERAL (VALUES
            -- Cash receipts and payments (a revaluation line counts one unit).
            (CASE WHEN l.IndexDocument IN (201, 202) THEN '01' END, CASE WHEN l.IndexDocument = 201 THEN 1 ELSE -1 END,
             11::smallint, l.Box, CASE WHEN l.IndexKind1 = 4 THEN 1 ELSE l.Num END, l.IndexDocument = 201,
             CASE WHEN l.IndexDocument = 201 THEN 'دریافت وجه نقد' ELSE 'پرداخت وجه نقد' END
             || CASE WHEN l.IndexKind1 = 4 THEN ' (تسعیر ارز)' ELSE '' END),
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
            (CASE WHEN l.IndexDocument = 200 AND l.Box > 0 AND l.DRecNo NOT IN (SELECT DRecNo FROM cashPerson)
                  THEN '01' END, 1, 11::smallint, l.Box, l.Num + l.WageNum, false, 'دریافت وجه نقد'),
            -- Cheques and notes issued for cash reach the box.
            (CASE WHEN l.IndexDocument IN (203, 233) AND l.IndexKind = 2
                       AND l.DRecNo NOT IN (SELECT DRecNo FROM cashPerson) THEN '01' END, 1, 11::smallint, l.Box,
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
            -- Received dated instruments held at the cash box.
            (CASE WHEN l.IndexDocument IN (207, 237) AND l.Dated AND l.IndexNow = 1 AND l.Stagnant = 0 THEN '03' END,
             1, CASE WHEN l.Persona IS NOT NULL THEN 2 ELSE 3 END::smallint, coalesce(l.Persona, l.Party), l.Num,
             true, CASE WHEN l.IndexDocument = 207 THEN 'دریافت چک' ELSE 'دریافت سفته' END)
         ) AS m(MGrp, MSide, MObjKind, MObjId, MNum, MRound, MLabel)
         WHERE m.MGrp IS NOT NULL),
    -- Movements that take their amount from the instrument's receipt or issue line.
    follow AS (
        SELECT l.*, f.Num AS FNum, f.Rate AS FRate, f.Valuta AS FValuta, f.HeadBank AS FBank,
               f.Persona AS FPersona, f.Party AS FParty, f.DRecNo AS FDRecNo, f.Dated AS FDated,
               f.Date = f.DocumentDate AS FImmediate, f.IndexNow AS FIndexNow
          FROM l JOIN first f
            ON f.Series = l.Series AND f.Serial = l.Serial
           AND f.IndexDocument = CASE WHEN l.IndexDocument IN (204, 206) THEN 203 WHEN l.IndexDocument IN (234, 236)
                                      THEN 233 WHEN l.IndexDocument BETWEEN 208 AND 215 THEN 207 ELSE 237 END
         WHERE l.IndexDocument IN (204, 206, 208, 209, 210, 215, 234, 236, 238, 239, 240, 245)),
    followMoves AS (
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
            -- A received instrument handed to a bank, collected or bounced there.
            (CASE WHEN f.IndexDocument IN (208, 238) AND f.IndexKind = 1 THEN '04' END, 1, 7::smallint,
             f.FormalBank, 'واگذاری به بانک'),
            (CASE WHEN f.IndexDocument IN (209, 239) AND f.IndexKind = 1 THEN '04' END, -1, 7::smallint,
             f.FormalBank, CASE WHEN f.IndexDocument = 209 THEN 'وصول چک' ELSE 'وصول سفته' END),
            (CASE WHEN f.IndexDocument IN (209, 239) AND f.IndexKind1 = 1 THEN '02' END, 1, 7::smallint,
             f.FormalBank, 'واربز به بانک'),
            (CASE WHEN f.IndexDocument IN (210, 240) AND f.IndexKind = 1 THEN '04' END, -1, 7::smallint,
             f.FormalBank, CASE WHEN f.IndexDocument = 210 THEN 'برگشت چک' ELSE 'برگشت سفته' END),
            -- Handed over or returned to its owner: leaves the cash box.
            (CASE WHEN f.IndexDocument IN (208, 215, 238, 245) AND f.AdvertRecNo = f.FDRecNo AND f.FDated
                       AND f.FIndexNow = 1 THEN '03' END, -1,
             CASE WHEN f.FPersona IS NOT NULL THEN 2 ELSE 3 END::smallint, coalesce(f.FPersona, f.FParty),
             CASE f.IndexDocument WHEN 215 THEN 'استرداد چک به صاحب چک' WHEN 245 THEN 'استرداد سفته به صاحب سفته'
                  ELSE CASE WHEN f.IndexDocument = 208 THEN 'واگذاری چک' ELSE 'واگذاری سفته' END
                       || CASE f.IndexKind WHEN 1 THEN ' به بانک' WHEN 2 THEN ' به غیر' WHEN 3 THEN ' به وکیل'
                                           ELSE ' به خریددین' END END)
         ) AS m(MGrp, MSide, MObjKind, MObjId, MLabel)
         WHERE m.MGrp IS NOT NULL)
    SELECT m.MGrp::varchar(2), m.MSide::smallint, m.RecNo, m.DRecNo, m.IndexDocument, m.DocumentDate,
           m.Accounting, m.MGrp IN ('03', '09'), m.MObjKind, m.MObjId, v.Valuta, m.MNum,
           CASE WHEN m.MRound OR m.MGrp = '01' AND m.IndexDocument = 200 THEN round(m.MNum * v.Rate)
                ELSE m.MNum * v.Rate END,
           v.Rate, CASE WHEN m.MObjKind = 11 THEN m.MObjId END,
           CASE WHEN m.MObjKind = 7 THEN m.MObjId WHEN m.MGrp = '03' THEN m.FormalBank END,
           m.MLabel::varchar(100), m.AdvertRecNo, m.Series, m.Serial, m.Des
      FROM moneyLines m
      LEFT JOIN Tbl_Acc_DefineAccountBank b ON m.MObjKind = 7 AND b.Company = p_company AND b.RecNo = m.HeadBank
     CROSS JOIN LATERAL (SELECT CASE WHEN m.MGrp = '01' AND m.IndexDocument = 200 THEN dbo.Fun_Acc_BaseValuta(p_company)
                                     WHEN m.IndexDocument IN (203, 233) THEN coalesce(b.RNValuta, m.Valuta)
                                     ELSE m.Valuta END AS Valuta,
                                CASE WHEN m.MGrp = '01' AND m.IndexDocument = 200 THEN m.Rate ELSE m.Rate END AS Rate) v
    UNION ALL
    SELECT f.MGrp::varchar(2), f.MSide::smallint, f.RecNo, f.DRecNo, f.IndexDocument, f.DocumentDate, f.Accounting,
           f.MGrp IN ('03', '09'), f.MObjKind, f.MObjId, f.FValuta, f.FNum, round(f.FNum * f.FRate), f.FRate,
           NULL, CASE WHEN f.MObjKind = 7 THEN f.MObjId WHEN f.MGrp = '03' THEN f.FormalBank END,
           f.MLabel::varchar(100), f.AdvertRecNo, f.Series, f.Serial, f.Des
      FROM followMoves f
    UNION ALL
    -- Opening amounts: each cash box's stock and each bank account's opening balance.
    SELECT '01', 1::smallint, NULL, NULL, NULL, '0000/00/00', 1::smallint, false, 11::smallint, s.RefCash,
           s.RefValuta, s.Num, s.Num * coalesce(nullif(s.RateValuta, 0), 1), coalesce(nullif(s.RateValuta, 0), 1),
           s.RefCash, NULL, 'موجودی ابتدای دوره', NULL, NULL, NULL, NULL
      FROM Tbl_Acc_StockCash s WHERE s.Company = p_company AND s.Num <> 0
    UNION ALL
    SELECT '02', 1::smallint, NULL, NULL, NULL, coalesce(nullif(btrim(a.DateOpen), ''), '0000/00/00'), 1::smallint,
           false, 7::smallint, a.RecNo, coalesce(a.RNValuta, dbo.Fun_Acc_BaseValuta(p_company)), a.Num,
           a.Num * coalesce(nullif(a.RateValuta, 0), 1), coalesce(nullif(a.RateValuta, 0), 1), NULL, a.RecNo,
           'موجودی ابتدای دوره', NULL, NULL, NULL, NULL
      FROM Tbl_Acc_DefineAccountBank a
     WHERE a.Company = p_company AND a.Num <> 0 AND coalesce(nullif(btrim(a.DateOpen), ''), '0000/00/00') <= p_end
$$;
REVOKE ALL ON FUNCTION Exr.Fun_TreasuryMovements(integer, varchar) FROM PUBLIC;

COMMENT ON FUNCTION Exr.Fun_TreasuryMovements IS
    'The movements of the treasury overview''s groups up to a date. Called by Exr.SP_Perusal and Exr.SP_Circuit.';
