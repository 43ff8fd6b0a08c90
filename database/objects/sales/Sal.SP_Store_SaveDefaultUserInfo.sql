-- Writes one shop user's defaults in the session's company under right 3175: p_id 0 makes the row of a user
-- who has none, else that row is rewritten. The shop cash box must be one linked to that user and the
-- process a shop process (the table's keys); the rest is checked by Sal.Trg_Store_DefaultUserInfo_Rules.
-- p_version: the version of the row ('sal.shopuserdefaults') its window read; a stored row changed since is
-- refused (SQLSTATE TV001). Returns the row's key.
DROP FUNCTION IF EXISTS Sal.SP_Store_SaveDefaultUserInfo(integer, integer, integer, integer, integer, integer,
                                                         integer, integer, integer, integer, integer, integer,
                                                         integer);
CREATE OR REPLACE FUNCTION Sal.SP_Store_SaveDefaultUserInfo(p_company integer, p_id integer, p_user integer,
                                                            p_process integer, p_cellar integer, p_customer integer,
                                                            p_seller integer, p_cash_box integer,
                                                            p_sale_center integer, p_sale_method integer,
                                                            p_delivery_site integer, p_acc_cash integer,
                                                            p_receipt_method integer, p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
    v_id integer := coalesce(p_id, 0);
    v_constraint text;
BEGIN
    PERFORM Main.Fun_RequireRight(v_company, 3175);
    IF p_user IS NULL OR p_user = 0 THEN
        RAISE EXCEPTION 'کاربر انتخاب نشده است.' USING ERRCODE = 'not_null_violation';
    END IF;
    IF coalesce(p_receipt_method, 0) NOT BETWEEN 0 AND 2 THEN
        RAISE EXCEPTION 'نحوه تسویه انتخابی معتبر نیست.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_id <> 0 THEN
        IF NOT EXISTS (SELECT 1 FROM Sal.Tbl_Store_DefaultUserInfo WHERE Company = v_company AND Id = v_id) THEN
            RAISE EXCEPTION 'اطلاعات پیش فرض انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
        END IF;
        PERFORM Main.SP_CheckRecordVersion('sal.shopuserdefaults', v_company, ARRAY[v_id::text], p_version);
    END IF;
    BEGIN
        IF v_id = 0 THEN
            INSERT INTO Sal.Tbl_Store_DefaultUserInfo (Company, UserId, RecNo_Process, RecNo_Cellar, RecNo_Customer,
                                                       RecNo_Seller, Id_StoreCashBox, RecNo_SaleCenter,
                                                       RecNo_SaleMethod, RecNo_DeliverySite, RecNo_AccCash,
                                                       Index_IndexReceiptMethod)
            VALUES (v_company, p_user, nullif(p_process, 0), p_cellar, p_customer, p_seller, nullif(p_cash_box, 0),
                    p_sale_center, p_sale_method, p_delivery_site, p_acc_cash, coalesce(p_receipt_method, 0))
            RETURNING Id INTO v_id;
        ELSE
            UPDATE Sal.Tbl_Store_DefaultUserInfo
               SET UserId = p_user, RecNo_Process = nullif(p_process, 0), RecNo_Cellar = p_cellar,
                   RecNo_Customer = p_customer, RecNo_Seller = p_seller, Id_StoreCashBox = nullif(p_cash_box, 0),
                   RecNo_SaleCenter = p_sale_center, RecNo_SaleMethod = p_sale_method,
                   RecNo_DeliverySite = p_delivery_site, RecNo_AccCash = p_acc_cash,
                   Index_IndexReceiptMethod = coalesce(p_receipt_method, 0)
             WHERE Company = v_company AND Id = v_id;
            IF NOT FOUND THEN
                RAISE EXCEPTION 'اطلاعات پیش فرض انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
            END IF;
        END IF;
    EXCEPTION
        WHEN unique_violation THEN
            RAISE EXCEPTION 'برای این کاربر قبلا اطلاعات پیش فرض ثبت شده است.' USING ERRCODE = 'unique_violation';
        WHEN foreign_key_violation THEN
            GET STACKED DIAGNOSTICS v_constraint = CONSTRAINT_NAME;
            IF v_constraint = 'fk_tbl_store_defaultuserinfo_cashbox' THEN
                RAISE EXCEPTION 'صندوق فروشگاهی انتخابی از صندوق های کاربر نیست.' USING ERRCODE = 'foreign_key_violation';
            ELSIF v_constraint = 'fk_tbl_store_defaultuserinfo_process' THEN
                RAISE EXCEPTION 'فرآیند انتخابی فرایند فروشگاهی نیست.' USING ERRCODE = 'foreign_key_violation';
            END IF;
            RAISE;
    END;
    RETURN v_id;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_Store_SaveDefaultUserInfo(integer, integer, integer, integer, integer, integer,
                                                        integer, integer, integer, integer, integer, integer,
                                                        integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_Store_SaveDefaultUserInfo(integer, integer, integer, integer, integer, integer,
                                                           integer, integer, integer, integer, integer, integer,
                                                           integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_Store_SaveDefaultUserInfo IS
    'Makes or rewrites one shop user''s defaults of the session''s company (right 3175); returns its key. Called by the shop settings window (TfmCustomerFind).';
