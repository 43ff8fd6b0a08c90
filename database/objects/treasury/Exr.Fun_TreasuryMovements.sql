-- Every movement of the treasury overview's groups up to p_end, one row each: the lines' movements kept
-- by the documents' saves (Exr.Tbl_TreasuryMove, worked out by Exr.Fun_TreasuryMovesOfLines, which says
-- what the columns hold) and the opening amounts of the cash boxes and bank accounts. p_groups (null for
-- all) keeps to the groups asked for. From p_summed on (null: never), whole months come as their month
-- sums (Exr.Tbl_TreasuryMonth, folded or not), one row per key and sign dated the month's first day, and
-- only the days of a month cut by p_summed or p_end as movements. It has no search path of its own so that its callers' statements
-- take it in whole (it is called only by definer functions, which fix theirs).
DROP FUNCTION IF EXISTS Exr.Fun_TreasuryMovements(integer, varchar);
DROP FUNCTION IF EXISTS Exr.Fun_TreasuryMovements(integer, varchar, text[]);
DROP FUNCTION IF EXISTS Exr.Fun_TreasuryMovements(integer, varchar, text[], varchar);
CREATE FUNCTION Exr.Fun_TreasuryMovements(p_company integer, p_end varchar, p_groups text[] DEFAULT NULL,
                                          p_summed varchar DEFAULT NULL)
RETURNS TABLE (Grp varchar(2), Side smallint, RecNo integer, DRecNo integer, IndexDocument integer,
               MoveDate varchar(10), Accounting smallint, ByAccounting boolean, ObjKind smallint, ObjId integer,
               Valuta integer, Num numeric, Rial numeric, Rate numeric, CashId integer, BankId integer,
               Label varchar(100), AdvertRecNo integer, Series varchar(50), Serial bigint, Des varchar(1000),
               FiscalYear varchar(10), DocumentNo integer, DayNo integer, IndexState smallint,
               OperationDate varchar(10), Persona integer, Party integer, NameArm varchar(200), DRNBank integer,
               NumberAccount varchar(50))
LANGUAGE sql STABLE AS $$
    SELECT t.Grp, t.Side, t.RecNo, t.DRecNo, t.IndexDocument, t.MoveDate, t.Accounting, t.ByAccounting, t.ObjKind,
           t.ObjId, t.Valuta, t.Num, t.Rial, t.Rate, t.CashId, t.BankId, t.Label, t.AdvertRecNo, t.Series, t.Serial,
           t.Des, t.FiscalYear, t.DocumentNo, t.DayNo, t.IndexState, t.OperationDate, t.Persona, t.Party, t.NameArm,
           t.DRNBank, t.NumberAccount
      FROM Exr.Tbl_TreasuryMove t
     WHERE t.Company = p_company AND t.MoveDate <= p_end AND (p_groups IS NULL OR t.Grp = ANY (p_groups))
       -- With the month sums, only the months cut by the period's start or end, day by day.
       AND (p_summed IS NULL
            OR (t.MoveDate > left(p_summed, 7) AND t.MoveDate < left(p_summed, 7) || '/99'
                AND p_summed > left(p_summed, 7) || '/01')
            OR (t.MoveDate > left(p_end, 7) AND t.MoveDate < left(p_end, 7) || '/99'
                AND p_end < left(p_end, 7) || '/31' AND left(p_end, 7) >= left(p_summed, 7)))
    UNION ALL
    -- The whole months.
    SELECT k.Grp, 1::smallint, NULL, NULL, NULL, (k.Month || '/01')::varchar(10), k.Accounting, k.ByAccounting,
           nullif(k.ObjKind, 0), nullif(k.ObjId, 0), nullif(k.Valuta, 0), sum(k.Num), sum(k.Rial), NULL,
           nullif(k.CashId, 0), nullif(k.BankId, 0), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
           NULL, NULL, NULL, NULL
      FROM (SELECT * FROM Exr.Tbl_TreasuryMonth m WHERE m.Company = p_company
            UNION ALL
            SELECT * FROM Exr.Tbl_TreasuryMonthDelta x WHERE x.Company = p_company) k
     WHERE p_summed IS NOT NULL AND k.Month <= left(p_end, 7) AND (p_groups IS NULL OR k.Grp = ANY (p_groups))
       AND (k.Month < left(p_summed, 7)
            OR (k.Month > left(p_summed, 7) OR p_summed <= left(p_summed, 7) || '/01')
               AND (k.Month < left(p_end, 7) OR p_end >= left(p_end, 7) || '/31'))
     GROUP BY k.Month, k.Grp, k.ObjKind, k.ObjId, k.Valuta, k.CashId, k.BankId, k.ByAccounting, k.Accounting,
              k.NumSign, k.RialSign
    HAVING sum(k.Moves) <> 0
    UNION ALL
    -- Opening amounts: each cash box's stock and each bank account's opening balance.
    SELECT '01', 1::smallint, NULL, NULL, NULL, '0000/00/00', 1::smallint, false, 11::smallint, s.RefCash,
           s.RefValuta, s.Num, s.Num * coalesce(nullif(s.RateValuta, 0), 1), coalesce(nullif(s.RateValuta, 0), 1),
           s.RefCash, NULL, 'موجودی ابتدای دوره',
           NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL
      FROM dbo.Tbl_Acc_StockCash s WHERE s.Company = p_company AND s.Num <> 0 AND (p_groups IS NULL OR p_groups && ARRAY['01'])
    UNION ALL
    SELECT '02', 1::smallint, NULL, NULL, NULL, coalesce(nullif(btrim(a.DateOpen), ''), '0000/00/00'), 1::smallint,
           false, 7::smallint, a.RecNo, coalesce(a.RNValuta, (SELECT dbo.Fun_Acc_BaseValuta(p_company))), a.Num,
           a.Num * coalesce(nullif(a.RateValuta, 0), 1), coalesce(nullif(a.RateValuta, 0), 1), NULL, a.RecNo,
           'موجودی ابتدای دوره',
           NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL
      FROM dbo.Tbl_Acc_DefineAccountBank a
     WHERE a.Company = p_company AND a.Num <> 0 AND coalesce(nullif(btrim(a.DateOpen), ''), '0000/00/00') <= p_end
      AND (p_groups IS NULL OR p_groups && ARRAY['02'])
$$;
REVOKE ALL ON FUNCTION Exr.Fun_TreasuryMovements(integer, varchar, text[], varchar) FROM PUBLIC;

COMMENT ON FUNCTION Exr.Fun_TreasuryMovements IS
    'The movements of the treasury overview''s groups up to a date. Called by Exr.SP_Perusal and Exr.SP_Circuit.';
