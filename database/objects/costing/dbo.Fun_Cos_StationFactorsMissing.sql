-- Why a giving station has no cost-factor account with a cost in a period (dbo.Fun_Cos_StationFactorCosts),
-- in the words its allocation window shows, naming what is missing and where it is made: no cost-factor
-- type in the company, no forecast (standard run), no cost on the station in the ledger within the period's
-- dates (actual run), or the accounts that hold the station's cost without a cost-factor type. Null when
-- there are accounts to spread. Reads with the caller's rights.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_StationFactorsMissing(p_company integer, p_period integer,
                                                             p_station integer, p_actual smallint)
RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_period record;
    v_centre text;
    v_untyped text;
BEGIN
    IF EXISTS (SELECT 1 FROM dbo.Fun_Cos_StationFactorCosts(p_company, p_period, p_station, p_actual)) THEN
        RETURN NULL;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefineTypeMoein y WHERE y.Company = p_company) THEN
        RETURN 'عامل هزینه ای تعریف نشده است: عوامل هزینه در «تعيين نوع رفتار و عوامل هزينه» با «تعریف عوامل '
               'هزینه» تعریف می شوند و عامل هر حساب معین هزینه در «اطلاعات پايه» › «تعيين نوع رفتار عوامل '
               'هزينه» تعیین می شود.';
    END IF;
    SELECT c.NameCostCenter INTO v_centre FROM dbo.Tbl_Acc_DefineCostCenter c
     WHERE c.Company = p_company AND c.RecNo = p_station;
    IF p_actual = 0 THEN
        RETURN format('برای مرکز «%s» در این دوره هزینه ای پیش بینی نشده است: آن را در «پيش بيني سایر هزینه ها» '
                      'وارد کنید.', v_centre);
    END IF;
    SELECT p.StartDate, p.EndDate INTO v_period FROM dbo.Tbl_Clr_StandardPeriod p
     WHERE p.Company = p_company AND p.RecNo = p_period;
    -- The same lines dbo.Fun_Cos_StationFactorCosts reads, whatever the account's type.
    SELECT string_agg(x.CodeMoein, '، ' ORDER BY x.CodeMoein) INTO v_untyped
      FROM (SELECT m.CodeMoein FROM dbo.Tbl_Acc_DetailDocumentAccounting d
              JOIN dbo.Tbl_Acc_HeadDocumentAccounting h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
              JOIN dbo.Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein
             WHERE d.Company = p_company AND d.RNCostcenter = p_station AND m.RNMoeinType IS NULL
               AND h.CodeDocumentSpecies <> 200 AND h.DocumentStateNo <> 1
               AND h.DocumentDate BETWEEN v_period.StartDate AND v_period.EndDate
             GROUP BY m.CodeMoein
            HAVING round(sum(coalesce(d.Debtor, 0) - coalesce(d.Creditor, 0)), 0) <> 0) x;
    IF v_untyped IS NULL THEN
        RETURN format('در اسناد حسابداری از %s تا %s هزینه ای روی مرکز «%s» ثبت نشده است.', v_period.StartDate,
                      v_period.EndDate, v_centre);
    END IF;
    RETURN format('هزینه مرکز «%s» در این دوره روی حساب های معین %s است که عامل هزینه ندارند: عامل هر یک را در '
                  '«اطلاعات پايه» › «تعيين نوع رفتار عوامل هزينه» تعیین کنید.', v_centre, v_untyped);
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_StationFactorsMissing(integer, integer, integer, smallint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_StationFactorsMissing IS
    'Why a giving station has no cost to allocate in a period, or null. Called by the station allocation window.';
