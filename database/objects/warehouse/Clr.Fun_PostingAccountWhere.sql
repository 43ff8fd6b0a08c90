-- Where the account a warehouse or purchase posting line lacks is set, to follow the line's "... یافت نشد":
-- p_missing is the line's account label, p_system 'warehouse' or 'purchase' (the menu the user posts from),
-- p_service true for a purchased service's row. A company with no active Moein is first told to make its
-- chart, since the maps' pickers list nothing before it.
CREATE OR REPLACE FUNCTION Clr.Fun_PostingAccountWhere(p_company integer, p_missing text, p_system text,
                                                      p_service boolean DEFAULT false)
RETURNS text LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineMoein m WHERE m.Company = p_company AND m.Active = 1)
                THEN '؛ این شرکت هنوز حساب معینی ندارد: معین ها را در «حسابداري» → «سرفصل حسابها» → «معين» '
                     'تعریف و سپس ' ELSE '؛ ' END
        || CASE WHEN p_missing LIKE 'معین ثابت%'
                THEN 'آن را در ' || CASE p_system WHEN 'purchase' THEN '«تدارکات و خرید» → «حسابداري خرید» → «معين هاي ثابت»'
                                                  ELSE '«انبار و حسابداري انبار» → «حسابداري انبار» → «معين هاي ثابت انبار»' END
                     || ' تعیین کنید.'
                WHEN p_missing = 'معین ردیف'
                THEN 'آن را در ردیف سند وارد کنید یا برای نوع سند در ' ||
                     CASE p_system WHEN 'purchase' THEN '«تدارکات و خرید» → «حسابداري خرید» → «معین گذاری فاکتور خرید کالا»'
                                   ELSE '«انبار و حسابداري انبار» → «حسابداري انبار» → «معين براساس انواع موجودي»' END
                     || ' یا «معين هاي ثابت» تعیین کنید.'
                WHEN p_service
                THEN 'آن را برای گروه خدمت در «تدارکات و خرید» → «حسابداري خرید» → «معين براساس گروه خدمات» تعیین کنید.'
                ELSE 'آن را برای گروه کالا (یا نوع موجودی آن) در ' ||
                     CASE p_system WHEN 'purchase' THEN '«تدارکات و خرید» → «حسابداري خرید» → «معین گذاری فاکتور خرید کالا»'
                                   ELSE '«انبار و حسابداري انبار» → «حسابداري انبار» → «معين براساس انواع موجودي»' END
                     || ' تعیین کنید.' END
$$;
REVOKE ALL ON FUNCTION Clr.Fun_PostingAccountWhere(integer, text, text, boolean) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_PostingAccountWhere IS
    'Where a posting line''s missing account is set, naming the window and its menu; used by Clr.SP_CreateDocument and dbo.SP_Buy_InvoicePostingLines.';
