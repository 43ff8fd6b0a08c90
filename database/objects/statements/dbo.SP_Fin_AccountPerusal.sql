-- The account balances a statement reads, per account of one level for a period of dates: at the Moein
-- level one row per Moein (CodeFormal empty), at the detail level one row per Moein and detail account.
-- The sums come from the ledger's kept balances through the account review's own readings, with the
-- review's rules: a period of whole months straight from the balances (Acc.Fun_Acc_KeptBalanceRows), one
-- that cuts a month with that month's lines (Acc.Fun_Acc_PerusalSums); the balance before the period carried from the years
-- before, the period's turnover without the closing vouchers (species 102) nor the vouchers that close the
-- profit and loss accounts (101) inside it, notes (state 1) left out. The user sees what the review shows
-- the user: only the branches the user may report on, and at the detail level no detail of a Moein whose
-- details are hidden from the user (dbo.Fun_Acc_PerusalMoeins). The user and company come from the session;
-- another company is refused, and so is a user without the statements right (552).
-- DebrisDebtor and DebrisCreditor are the books' balance at the period's end, netted to one side, which
-- leaves out the statements' classification adjustments (vouchers of species 200, in no review of the
-- ledger); DebrisDebtor2 and DebrisCreditor2 are the adjustments dated inside the period, their debits and
-- credits; DebrisDebtorFinal and DebrisCreditorFinal the books' balance with them, netted: the figure a
-- statement's account formula takes. The V columns are the books' in currency. FormalRequired marks the
-- Moeins that require detail accounts.
-- p_moein_codes and p_formal_codes, when given, keep the Moeins and detail accounts of those codes: an
-- evaluation reads only the balances its formula lines name.
DROP FUNCTION IF EXISTS dbo.SP_Fin_AccountPerusal(integer, text, varchar, varchar);
-- The currency and the adjustment columns changed the result, which a replace cannot do.
DROP FUNCTION IF EXISTS dbo.SP_Fin_AccountPerusal(integer, text, varchar, varchar, text[], text[]);
CREATE OR REPLACE FUNCTION dbo.SP_Fin_AccountPerusal(p_company integer, p_level text, p_start_date varchar,
                                                     p_end_date varchar, p_moein_codes text[] DEFAULT NULL,
                                                     p_formal_codes text[] DEFAULT NULL)
RETURNS TABLE (CodeTotal varchar, NameTotal varchar, CodeMoein varchar, NameMoein varchar, CodeFormal varchar,
               NameFormal varchar, FormalRequired boolean, StartDebtor numeric, StartCreditor numeric,
               PerusalDebtor numeric, PerusalCreditor numeric, DebrisDebtorFinal numeric,
               DebrisCreditorFinal numeric, StartVDebtor numeric, StartVCreditor numeric, PerusalVDebtor numeric,
               PerusalVCreditor numeric, DebrisVDebtor numeric, DebrisVCreditor numeric, DebrisDebtor numeric,
               DebrisCreditor numeric, DebrisDebtor2 numeric, DebrisCreditor2 numeric)
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp SET work_mem = '64MB' AS $$
DECLARE
    v_user integer;
    v_first_year varchar;
    v_moeins integer[];
    v_items integer[];
    v_whole boolean;
BEGIN
    v_user := dbo.Fun_Fin_BalanceReader(p_company, p_start_date, p_end_date);
    IF p_level IS NULL OR p_level NOT IN ('Moein', 'Formal') THEN
        RAISE EXCEPTION 'سطح گزارش نامعتبر است.' USING ERRCODE = '22023';
    END IF;
    SELECT min(y.StartFiscalYear) INTO v_first_year FROM Tbl_Main_DefineFiscalYear y WHERE y.Company = p_company;
    IF p_moein_codes IS NOT NULL THEN
        v_moeins := ARRAY(SELECT m.RecNo FROM Tbl_Acc_DefineMoein m
                           WHERE m.Company = p_company AND m.CodeMoein = ANY (p_moein_codes));
    END IF;
    IF p_level = 'Formal' AND p_formal_codes IS NOT NULL THEN
        v_items := ARRAY(SELECT f.RecNo FROM View_Acc_ListFormal f
                          WHERE f.Company = p_company AND f.CodeFormal = ANY (p_formal_codes));
    END IF;
    IF NOT current_setting('transaction_read_only')::boolean THEN
        PERFORM Acc.SP_Acc_FoldBalances(p_company);
    END IF;
    v_whole := NOT EXISTS (SELECT 1 FROM Acc.Fun_Acc_PeriodCuts(p_start_date, p_end_date) c
                            WHERE c.CutFirst OR c.CutLast);
    -- A one-shot statement: the arguments are constants to the planner, so the balances of the level alone
    -- are read and only the accounts asked for (a plan kept for the session would scan every kind).
    RETURN QUERY EXECUTE format($q$
        -- The detail accounts' codes and names, gathered once rather than looked up in the view per row.
        WITH formals AS MATERIALIZED (
            SELECT f.RecNo, f.CodeFormal, f.NameFormal FROM View_Acc_ListFormal f
             WHERE $3 = 'Formal' AND f.Company = $1 AND ($7 IS NULL OR f.RecNo = ANY ($7))
        ),
        sums AS (
            SELECT s.RNMoein, s.Item,
                   COALESCE(sum(s.D) FILTER (WHERE s.Before), 0) - COALESCE(sum(s.C) FILTER (WHERE s.Before), 0)
                       AS S,
                   COALESCE(sum(s.D) FILTER (WHERE NOT s.Before AND NOT s.Adj), 0) AS PD,
                   COALESCE(sum(s.C) FILTER (WHERE NOT s.Before AND NOT s.Adj), 0) AS PC,
                   COALESCE(sum(s.VD) FILTER (WHERE s.Before), 0) - COALESCE(sum(s.VC) FILTER (WHERE s.Before), 0)
                       AS VS,
                   COALESCE(sum(s.VD) FILTER (WHERE NOT s.Before AND NOT s.Adj), 0) AS PVD,
                   COALESCE(sum(s.VC) FILTER (WHERE NOT s.Before AND NOT s.Adj), 0) AS PVC,
                   COALESCE(sum(s.D) FILTER (WHERE s.Adj), 0) AS AD,
                   COALESCE(sum(s.C) FILTER (WHERE s.Adj), 0) AS AC
              FROM (%s
                    UNION ALL
                    -- The period's classification adjustments, from their few lines.
                    SELECT l.RNMoein, l.Item, false, l.Debtor, l.Creditor, l.VDebtor, l.VCreditor, true
                      FROM dbo.Fun_Acc_PerusalLines($1, $2, $3, true, $4, $5, NULL, $8, NULL, NULL, $6,
                                                    CASE WHEN $3 = 'Formal' THEN $7 END, NULL, NULL, NULL, NULL,
                                                    NULL, NULL, NULL, false, false, false, false, false, false,
                                                    NULL, NULL, NULL, NULL, p_adjustments => true) l) s
             GROUP BY 1, 2
        )
        SELECT t.CodeTotal::varchar, t.NameTotal::varchar, m.CodeMoein::varchar, m.NameMoein::varchar,
               COALESCE(f.CodeFormal, '')::varchar, f.NameFormal::varchar,
               COALESCE(m.Formal, '') <> '', greatest(s.S, 0), greatest(-s.S, 0), s.PD, s.PC,
               greatest(s.S + s.PD - s.PC + s.AD - s.AC, 0), greatest(-(s.S + s.PD - s.PC + s.AD - s.AC), 0),
               greatest(s.VS, 0), greatest(-s.VS, 0), s.PVD, s.PVC,
               greatest(s.VS + s.PVD - s.PVC, 0), greatest(-(s.VS + s.PVD - s.PVC), 0),
               greatest(s.S + s.PD - s.PC, 0), greatest(-(s.S + s.PD - s.PC), 0), s.AD, s.AC
          FROM sums s
          JOIN dbo.Fun_Acc_PerusalMoeins($1, $2, $3, NULL, NULL, NULL, NULL, NULL, NULL, true, true, true,
                                         false) v ON v.RecNo = s.RNMoein
          JOIN Tbl_Acc_DefineMoein m ON m.Company = $1 AND m.RecNo = s.RNMoein
          JOIN Tbl_Acc_DefineTotal t ON t.Company = $1 AND t.RecNo = m.RefTotal
          LEFT JOIN formals f ON f.RecNo = s.Item
         WHERE s.S <> 0 OR s.PD <> 0 OR s.PC <> 0 OR s.VS <> 0 OR s.PVD <> 0 OR s.PVC <> 0 OR s.AD <> 0
            OR s.AC <> 0
    $q$, CASE WHEN v_whole THEN $w$
            SELECT b.RNMoein, b.Item, b.Before, b.Debtor AS D, b.Creditor AS C, b.VDebtor AS VD,
                   b.VCreditor AS VC, false AS Adj
              FROM Acc.Fun_Acc_KeptBalanceRows($1, $2, $3, left($4, 7), left($5, 7), false, false, $8, $6, NULL,
                                               false, false, false, true, NULL, NULL, $7) b$w$
          ELSE $c$
            SELECT r.RNMoein, r.Item, r.Before, r.D, r.C, r.VD, r.VC, false AS Adj
              FROM Acc.Fun_Acc_PerusalSums($1, $2, $4, $5, $8, $6, NULL, false, false, false, true, NULL, NULL, $3,
                                           $7, true) r$c$ END)
    USING p_company, v_user, p_level, p_start_date, p_end_date, v_moeins, v_items, v_first_year;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fin_AccountPerusal(integer, text, varchar, varchar, text[], text[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fin_AccountPerusal(integer, text, varchar, varchar, text[], text[]) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Fin_AccountPerusal IS
    'The balances of a period per Moein or per Moein and detail account, as the account review reads them for the session''s user. Read by the statement evaluation (statements/designer).';
