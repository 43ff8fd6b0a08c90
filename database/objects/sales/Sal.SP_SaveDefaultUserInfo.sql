-- Writes one default row of the session's company: p_recno 0 makes a new one (right 3150), else that row
-- is rewritten (right 3151). Process 0 is every process; a second row for the same user, form and process
-- is refused. What the row names is checked by Sal.Trg_Sal_DefaultUserInfo_Rules. p_version: the version of
-- the row ('sal.saledefaults') its window read; a stored row changed since is refused (SQLSTATE TV001).
-- Returns the row's key.
DROP FUNCTION IF EXISTS Sal.SP_SaveDefaultUserInfo(integer, integer, integer, integer, integer, integer, integer,
                                                   integer, integer, text, integer, boolean, boolean);
CREATE OR REPLACE FUNCTION Sal.SP_SaveDefaultUserInfo(p_company integer, p_recno integer, p_user integer,
                                                      p_form integer, p_process integer, p_sale_center integer,
                                                      p_sale_method integer, p_delivery_site integer,
                                                      p_rcpt_method integer, p_cellar text, p_customer integer,
                                                      p_pre_tot boolean, p_auto_stock boolean,
                                                      p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
    v_recno integer := coalesce(p_recno, 0);
BEGIN
    PERFORM Main.Fun_RequireRight(v_company, CASE WHEN v_recno = 0 THEN 3150 ELSE 3151 END);
    IF p_user IS NULL OR p_user = 0 THEN
        RAISE EXCEPTION 'کاربر انتخاب نشده است.' USING ERRCODE = 'not_null_violation';
    END IF;
    IF p_form IS NULL OR p_form = 0 THEN
        RAISE EXCEPTION 'فرم انتخاب نشده است.' USING ERRCODE = 'not_null_violation';
    END IF;
    IF v_recno <> 0 AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefaultUserInfo
                                     WHERE Company = v_company AND RecNo = v_recno) THEN
        RAISE EXCEPTION 'اطلاعات پیش فرض انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
    ELSIF v_recno <> 0 THEN
        PERFORM Main.SP_CheckRecordVersion('sal.saledefaults', v_company, ARRAY[v_recno::text], p_version);
    END IF;
    BEGIN
        IF v_recno = 0 THEN
            v_recno := Main.Fun_TakeKeys(v_company, 'Sal', 'Tbl_DefaultUserInfo', 1);
            INSERT INTO Sal.Tbl_DefaultUserInfo (Company, RecNo, RefUser, RefForm, RefProcess, RefSaleCenter,
                                                 RefSaleMethod, RefDeliverySite, IndexRcptMethod, CellarCode,
                                                 RefCustomer, IsPreTot, IsAutoStock)
            VALUES (v_company, v_recno, p_user, p_form, coalesce(p_process, 0), p_sale_center, p_sale_method,
                    p_delivery_site, coalesce(p_rcpt_method, 0), p_cellar, p_customer,
                    CASE WHEN p_pre_tot THEN 1 ELSE 0 END, CASE WHEN p_auto_stock THEN 1 ELSE 0 END);
        ELSE
            UPDATE Sal.Tbl_DefaultUserInfo
               SET RefUser = p_user, RefForm = p_form, RefProcess = coalesce(p_process, 0),
                   RefSaleCenter = p_sale_center, RefSaleMethod = p_sale_method,
                   RefDeliverySite = p_delivery_site, IndexRcptMethod = coalesce(p_rcpt_method, 0),
                   CellarCode = p_cellar, RefCustomer = p_customer,
                   IsPreTot = CASE WHEN p_pre_tot THEN 1 ELSE 0 END,
                   IsAutoStock = CASE WHEN p_auto_stock THEN 1 ELSE 0 END
             WHERE Company = v_company AND RecNo = v_recno;
            IF NOT FOUND THEN
                RAISE EXCEPTION 'اطلاعات پیش فرض انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
            END IF;
        END IF;
    EXCEPTION WHEN unique_violation THEN
        RAISE EXCEPTION 'برای این کاربر، فرم و فرآیند قبلا اطلاعات پیش فرض ثبت شده است.'
            USING ERRCODE = 'unique_violation';
    END;
    RETURN v_recno;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveDefaultUserInfo(integer, integer, integer, integer, integer, integer, integer,
                                                  integer, integer, text, integer, boolean, boolean, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaveDefaultUserInfo(integer, integer, integer, integer, integer, integer, integer,
                                                     integer, integer, text, integer, boolean, boolean, bigint)
    TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SaveDefaultUserInfo IS
    'Makes or rewrites one user''s default row of sale documents (rights 3150, 3151). Called by the defaults window (TForm_Sal_DefaultUserInfo).';
