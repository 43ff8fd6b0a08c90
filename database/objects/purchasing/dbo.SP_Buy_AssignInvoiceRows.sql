-- The automatic accounts of one purchase invoice's rows (AccRNMoein) from the accounts by group
-- (Tbl_Clr_CellarKindMoein), in the caller's transaction and without a right of its own: the save runs it
-- for every writer of an invoice, the request (dbo.SP_Buy_AssignInvoiceMoein) after its right. The role is
-- 5 plus the kind of the header's counterpart (5 without one), column RNMoein<role>. A row's item or service
-- (kind 1 goods, 2 services) is found in its group (dbo.View_Clr_AllGroupObjectServices); of the map rows of
-- that group and kind whose role holds an active subsidiary account of the company, a row takes the one of its
-- project, else of its cost centre (both where the row's cost-centre type, none counting 3, is the map row's,
-- none counting 3), else the group's own (of any type, 3, none, or the type of the row's cost centre, none
-- counting 0); among several the oldest. A row none fits keeps its account, and so does a row a voucher
-- carries (4, 5). Returns how many rows got another account. Its statements keep one plan for every call: the
-- server would otherwise plan the map's statement again at each invoice's save.
CREATE OR REPLACE FUNCTION dbo.SP_Buy_AssignInvoiceRows(p_company integer, p_recno integer)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    v_role integer;
    v_count integer;
    v_rows integer[];
    v_moeins integer[];
BEGIN
    SELECT 5 + coalesce(f.StateFormal, 0) INTO v_role
      FROM Tbl_Clr_HeadDocument h
      LEFT JOIN View_Acc_ListFormal f ON f.Company = h.Company AND f.RecNo = h.RNFormal
     WHERE h.Company = p_company AND h.RecNo = p_recno AND h.IndexDocument = 1169;
    IF v_role IS NULL OR v_role NOT BETWEEN 5 AND 14 THEN
        RETURN 0;
    END IF;
    -- A company whose map gives no account of the role has none for any row: its rows are not read.
    IF NOT EXISTS (SELECT 1 FROM Tbl_Clr_CellarKindMoein m
                    WHERE m.Company = p_company AND (to_jsonb(m) ->> ('rnmoein' || v_role))::integer > 0) THEN
        RETURN 0;
    END IF;
    WITH k AS (
        SELECT m.RecNo, m.KindOfService, coalesce(m.RNGroup, m.RNGroupService) AS RNGroup, m.RNCostCenter,
               m.RNProject, m.IndexTypeCostCenter AS IndexType, (to_jsonb(m) ->> ('rnmoein' || v_role))::integer AS Moein
          FROM Tbl_Clr_CellarKindMoein m
         WHERE m.Company = p_company),
    r AS (
        SELECT d.DRecNo, d.AccRNMoein, d.RNDCostCenter, d.RNDProject, c.IndexTypeCostCenter AS RowType, g.RNGroup,
               coalesce(d.KindOfService, 1) AS Kind
          FROM Tbl_Clr_DetailDocument d
          JOIN View_Clr_AllGroupObjectServices g ON g.Company = d.Company AND g.KindOfService = coalesce(d.KindOfService, 1)
                                                AND g.RNObject = coalesce(nullif(d.RNObject, 0), d.RNService)
          LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = d.Company AND c.RecNo = d.RNDCostCenter
         WHERE d.Company = p_company AND d.RefRecNo = p_recno AND d.DIndexState < 4),
    a AS (
        SELECT r.DRecNo, r.AccRNMoein,
               (SELECT k.Moein FROM k
                  JOIN Tbl_Acc_DefineMoein am ON am.Company = p_company AND am.RecNo = k.Moein AND am.Active = 1
                 WHERE k.RNGroup = r.RNGroup AND k.KindOfService = r.Kind AND k.Moein > 0
                   AND CASE WHEN k.RNProject IS NOT NULL
                                THEN k.RNProject = r.RNDProject AND coalesce(r.RowType, 3) = coalesce(k.IndexType, 3)
                            WHEN k.RNCostCenter IS NOT NULL
                                THEN k.RNCostCenter = r.RNDCostCenter AND coalesce(r.RowType, 3) = coalesce(k.IndexType, 3)
                            ELSE coalesce(k.IndexType, 3) = 3 OR coalesce(r.RowType, 0) = k.IndexType END
                 ORDER BY (k.RNProject IS NOT NULL) DESC, (k.RNCostCenter IS NOT NULL) DESC, k.RecNo
                 LIMIT 1) AS Moein
          FROM r)
    SELECT array_agg(a.DRecNo), array_agg(a.Moein) INTO v_rows, v_moeins
      FROM a WHERE a.Moein IS NOT NULL AND a.Moein IS DISTINCT FROM a.AccRNMoein;
    -- Written only when a row's account moves: an update of no row still runs the rows' statement triggers.
    IF v_rows IS NULL THEN
        RETURN 0;
    END IF;
    PERFORM Main.SP_SwitchRule('Buy.InvoiceMoein', true);
    PERFORM Main.SP_SwitchRule('Clr.DetailStock', true);
    UPDATE Tbl_Clr_DetailDocument d SET AccRNMoein = a.Moein
      FROM unnest(v_rows, v_moeins) AS a(DRecNo, Moein)
     WHERE d.Company = p_company AND d.DRecNo = a.DRecNo AND a.Moein IS DISTINCT FROM d.AccRNMoein;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    PERFORM Main.SP_SwitchRule('Clr.DetailStock', false);
    PERFORM Main.SP_SwitchRule('Buy.InvoiceMoein', false);
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_AssignInvoiceRows(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Buy_AssignInvoiceRows IS
    'Assigns the accounts of a purchase invoice''s rows from the accounts by group; the contract is in the file''s head. Called by dbo.SP_Buy_SaveInvoice and dbo.SP_Buy_AssignInvoiceMoein.';
