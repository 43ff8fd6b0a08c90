-- Where the account a warehouse or purchase posting line lacks is set, to follow the line's "... یافت نشد":
-- p_missing is the line's account label, p_system 'warehouse' or 'purchase' (the menu the user posts from),
-- p_service true for a purchased service's row. A company with no active Moein is first told to make its
-- chart, since the maps' pickers list nothing before it. A row's own account ("معین ردیف") is named by the
-- role its document kind (p_kind) and counterparty kind (p_formalkind) take it from
-- (Clr.Fun_KindMoeinSource): the map's row as the map window labels it, or the fixed account's title.
CREATE OR REPLACE FUNCTION Clr.Fun_PostingAccountWhere(p_company integer, p_missing text, p_system text,
                                                      p_service boolean DEFAULT false, p_kind integer DEFAULT NULL,
                                                      p_formalkind integer DEFAULT NULL)
RETURNS text LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH s AS (SELECT (Clr.Fun_KindMoeinSource(p_kind, p_formalkind)).*),
    w AS (SELECT CASE p_system WHEN 'purchase' THEN '«تدارکات و خرید» → «حسابداري خرید» → «معين هاي ثابت»'
                               ELSE '«انبار و حسابداري انبار» → «حسابداري انبار» → «معين هاي ثابت انبار»' END AS Fixed,
                 CASE WHEN p_service THEN '«تدارکات و خرید» → «حسابداري خرید» → «معين براساس گروه خدمات»'
                      WHEN p_system = 'purchase' THEN '«تدارکات و خرید» → «حسابداري خرید» → «معین گذاری فاکتور خرید کالا»'
                      ELSE '«انبار و حسابداري انبار» → «حسابداري انبار» → «معين براساس انواع موجودي»' END AS Map)
    SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineMoein m WHERE m.Company = p_company AND m.Active = 1)
                THEN '؛ این شرکت هنوز حساب معینی ندارد: معین ها را در «حسابداري» → «سرفصل حسابها» → «معين» '
                     'تعریف و سپس ' ELSE '؛ ' END
        || CASE WHEN p_missing LIKE 'معین ثابت%'
                THEN 'آن را در ' || w.Fixed || ' تعیین کنید.'
                WHEN p_missing = 'معین ردیف' AND s.KindColumn IS NOT NULL
                THEN 'آن را در ردیف سند وارد کنید یا برای ' || CASE WHEN p_service THEN 'گروه خدمت' ELSE 'گروه کالا' END
                     || ' در ' || w.Map || ' در ردیف «' || (Clr.Fun_KindMapRoleNames())[s.KindColumn] || '» تعیین کنید.'
                WHEN p_missing = 'معین ردیف' AND s.Fix IS NOT NULL
                THEN 'آن را در ردیف سند وارد کنید یا در ' || w.Fixed || coalesce(' در ردیف «' ||
                     (SELECT nullif(btrim(f.NameFix), '') FROM Tbl_Clr_DefineFixMoein f
                       WHERE f.Company = p_company AND f.RecNo = s.Fix) || '»', '') || ' تعیین کنید.'
                WHEN p_missing = 'معین ردیف'
                THEN 'آن را در ردیف سند وارد کنید یا برای نوع سند در ' || w.Map || ' یا «معين هاي ثابت» تعیین کنید.'
                WHEN p_service THEN 'آن را برای گروه خدمت در ' || w.Map || ' تعیین کنید.'
                ELSE 'آن را برای گروه کالا (یا نوع موجودی آن) در ' || w.Map || ' تعیین کنید.' END
      FROM s, w
$$;
REVOKE ALL ON FUNCTION Clr.Fun_PostingAccountWhere(integer, text, text, boolean, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_PostingAccountWhere IS
    'Where a posting line''s missing account is set, naming the window and its menu; used by Clr.SP_CreateDocument and dbo.SP_Buy_InvoicePostingLines.';
