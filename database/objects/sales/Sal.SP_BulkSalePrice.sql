-- The bulk price change of a price declaration: every row's price raised or lowered by a percentage or an
-- amount of a base (the item's last declared price, the row's own price) or set to a fixed price, then
-- rounded to a multiple of a base (dbo.Fun_CustomRound) when asked. It works on the stored rows of the
-- declaration p_recno, or, with p_scratch, on the session's scratch rows of the declaration being edited
-- (Sal.Tbl_TempSalePrice, the header values as the window holds them), which its save stores.
--
-- One line a row, in row order: its price before, the base, the price after and whether it changes; a row
-- that does not change says why. A row is left as it is when it is not temporary, when a sale row names it,
-- when a later sale or declaration holds its item and unit (Sal.Fun_SalePriceLaterUse), or when its new price
-- would not be above zero; the state triggers hold the same for the stored rows. With p_apply the rows that
-- change are written in the same statement, so the preview is what is written; without it nothing is.
-- The last price is Sal.Fun_LastSalePrice's: confirmed, of the same unit and currency, general, and dated
-- strictly before the declaration, of a declaration of its kind (p_store for the scratch rows of a shop
-- declaration being edited; a stored one's own).
--
-- Right 3117 (edit a declaration) of the session's own user, in the session's company.
DROP FUNCTION IF EXISTS Sal.SP_BulkSalePrice(integer, integer, boolean, varchar, integer, integer, integer, integer,
                                             boolean, boolean, integer, numeric, boolean, numeric, integer, boolean);
CREATE OR REPLACE FUNCTION Sal.SP_BulkSalePrice(p_company integer, p_recno integer, p_scratch boolean,
                                                p_start varchar, p_valuta integer, p_center integer,
                                                p_method integer, p_process integer, p_decrease boolean,
                                                p_percent boolean, p_basis integer, p_amount numeric,
                                                p_round boolean, p_base numeric, p_mode integer,
                                                p_apply boolean, p_store boolean DEFAULT false)
RETURNS TABLE (RowKey integer, RowNo integer, DRecNo integer, ObjectCode varchar, ObjectName varchar,
               ScrupleName varchar, OldRate numeric, BaseRate numeric, NewRate numeric, Changed smallint,
               Reason text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_head Sal.Tbl_HeadSalePrice;
    v_user integer;
    v_amount numeric := coalesce(p_amount, 0);
    v_base numeric := p_base;
    v_percent boolean := coalesce(p_percent, false) AND p_basis IS DISTINCT FROM 3;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 3117);
    -- the later-use lock before the declaration's row, in the order the status steps take them
    PERFORM Sal.SP_LockSalePriceItems(p_company);
    IF p_basis IS NULL OR p_basis NOT IN (1, 2, 3) OR coalesce(p_mode, 0) NOT IN (0, 1, 2) THEN
        RAISE EXCEPTION 'نوع عملکرد قیمت نامعتبر است.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF v_percent AND (v_amount < 0 OR v_amount > 100) THEN
        RAISE EXCEPTION 'مقدار درصد بیش از 100 است.' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(p_round, false) THEN
        v_base := coalesce(v_base, 1);
        IF v_base <= 0 THEN
            RAISE EXCEPTION 'مبنای گرد کردن باید بیشتر از صفر باشد.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;

    IF coalesce(p_scratch, false) THEN
        -- the scratch rows' user, as the declaration window keeps them (0 for the installation's role)
        v_user := coalesce(Main.Fun_SessionUserID(p_company), 0);
        v_head.Company := p_company;
        v_head.RecNo := coalesce(p_recno, 0);
        v_head.StartDate := p_start;
        v_head.RefValuta := p_valuta;
        v_head.RefSaleCenter := nullif(p_center, 0);
        v_head.RefSaleMethod := nullif(p_method, 0);
        v_head.RefProcess := nullif(p_process, 0);
        v_head.IsStore := coalesce(p_store, false);
        IF p_start IS NULL OR p_valuta IS NULL THEN
            RAISE EXCEPTION 'تاریخ شروع و نوع ارز اعلامیه را وارد کنید.' USING ERRCODE = 'check_violation';
        END IF;
    ELSE
        -- The declaration's rows are written one writer at a time under its lock.
        SELECT * INTO v_head FROM Sal.Tbl_HeadSalePrice h
         WHERE h.Company = p_company AND h.RecNo = p_recno
           FOR NO KEY UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'اعلامیه قیمت یافت نشد.' USING ERRCODE = 'no_data_found';
        END IF;
    END IF;

    -- One statement: the rows, their new prices and reasons, and (with p_apply) the write of those that change.
    RETURN QUERY
    WITH src AS (
        SELECT t.AutoNumber AS RowKey, t.Row, nullif(t.DRecNo, 0) AS DRecNo, t.KindOfService, t.RefObject,
               t.RefScruple, t.ObjectCode, t.ObjectName, t.ScrupleName, t.DIndexStatus, t.PricePercent,
               coalesce(t.Rate, 0) AS OldRate
          FROM Sal.Tbl_TempSalePrice t
         WHERE coalesce(p_scratch, false) AND t.Company = p_company AND t.UserID = v_user
           AND t.SessionPid = pg_backend_pid() AND t.RefObject IS NOT NULL
        UNION ALL
        SELECT d.DRecNo, d.Row, d.DRecNo, d.KindOfService, d.RefObject, d.RefScruple,
               CASE WHEN d.KindOfService = 2 THEN v.ServiceCode ELSE o.CodeObject END,
               CASE WHEN d.KindOfService = 2 THEN v.ServiceName ELSE o.NameObject END,
               u.NameScruple, d.DIndexStatus, d.PricePercent, d.Rate
          FROM Sal.Tbl_DetailSalePrice d
          LEFT JOIN dbo.Tbl_Clr_DefineObject o
            ON d.KindOfService = 1 AND o.Company = d.Company AND o.RecNo = d.RefObject
          LEFT JOIN Sal.Tbl_DefineService v
            ON d.KindOfService = 2 AND v.Company = d.Company AND v.RecNo = d.RefObject
          LEFT JOIN dbo.Tbl_Clr_DefineScruple u ON u.Company = d.Company AND u.RecNo = d.RefScruple
         WHERE NOT coalesce(p_scratch, false) AND d.Company = p_company AND d.RefRecNo = p_recno),
    based AS (
        SELECT s.*,
               CASE p_basis
                   WHEN 2 THEN s.OldRate
                   WHEN 3 THEN v_amount
                   ELSE coalesce((SELECT l.Rate
                                    FROM Sal.Fun_LastSalePrice(s.KindOfService, s.RefObject, s.RefScruple,
                                                               v_head.RefValuta, v_head.StartDate, true,
                                                               v_head.RefProcess, p_company, v_head.IsStore) l),
                                 0)
               END AS BaseRate
          FROM src s),
    -- B + C to three places, then rounded; an amount of 0 keeps the price and only rounds it.
    priced AS (
        SELECT b.*,
               CASE WHEN coalesce(p_round, false) THEN dbo.Fun_CustomRound(x.Price, v_base, coalesce(p_mode, 0))
                    ELSE x.Price END AS NewRate
          FROM based b
         CROSS JOIN LATERAL (
               SELECT CASE WHEN v_amount = 0 THEN b.OldRate
                           WHEN p_basis = 3 THEN v_amount
                           ELSE round(b.BaseRate + CASE WHEN coalesce(p_decrease, false) THEN -1 ELSE 1 END
                                      * CASE WHEN v_percent THEN v_amount * b.BaseRate / 100 ELSE v_amount END, 3)
                      END AS Price) x),
    -- Why a row stays as it is: the first reason that holds.
    judged AS (
        SELECT p.*,
               CASE WHEN p.DIndexStatus <> 1
                        THEN 'ردیف در وضعیت "' || Sal.Fun_StatusName(p.DIndexStatus) || '" است و تغییر نمی کند.'
                    WHEN p.DRecNo IS NOT NULL AND EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument d
                                                           WHERE d.Company = p_company AND d.RefSalePrice = p.DRecNo)
                        THEN 'رکورد انتخابی استفاده شده است.'
                    WHEN p.NewRate = p.OldRate THEN 'فی تغییر نمی کند.'
                    WHEN p.NewRate < 0 OR (p.NewRate = 0 AND p.PricePercent <= 0)
                        THEN 'فی جدید باید بیشتر از صفر باشد.'
                    ELSE (SELECT u.Message
                            FROM Sal.Fun_SalePriceLaterUse(p_company, v_head.RecNo, v_head.StartDate,
                                                           v_head.RefValuta, v_head.RefSaleCenter,
                                                           v_head.RefSaleMethod, v_head.RefProcess,
                                                           p.KindOfService, p.RefObject, p.RefScruple) u
                           LIMIT 1) END AS Reason
          FROM priced p),
    scratch_written AS (
        UPDATE Sal.Tbl_TempSalePrice s SET Rate = j.NewRate
          FROM judged j
         WHERE coalesce(p_apply, false) AND coalesce(p_scratch, false) AND j.Reason IS NULL
           AND s.AutoNumber = j.RowKey AND s.Company = p_company AND s.UserID = v_user
           AND s.SessionPid = pg_backend_pid()
        RETURNING s.AutoNumber),
    stored_written AS (
        UPDATE Sal.Tbl_DetailSalePrice d SET Rate = j.NewRate
          FROM judged j
         WHERE coalesce(p_apply, false) AND NOT coalesce(p_scratch, false) AND j.Reason IS NULL
           AND d.Company = p_company AND d.DRecNo = j.RowKey AND d.RefRecNo = p_recno
        RETURNING d.DRecNo)
    SELECT j.RowKey, j.Row, j.DRecNo, j.ObjectCode, j.ObjectName, j.ScrupleName, j.OldRate, j.BaseRate,
           j.NewRate, (j.Reason IS NULL)::integer::smallint, j.Reason
      FROM judged j
     ORDER BY j.Row, j.RowKey;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_BulkSalePrice(integer, integer, boolean, varchar, integer, integer, integer, integer,
                                            boolean, boolean, integer, numeric, boolean, numeric, integer, boolean,
                                            boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_BulkSalePrice(integer, integer, boolean, varchar, integer, integer, integer,
                                               integer, boolean, boolean, integer, numeric, boolean, numeric,
                                               integer, boolean, boolean)
    TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_BulkSalePrice IS
    'Previews or applies a bulk change of a price declaration''s prices (stored rows or the user''s scratch rows), row by row with the reason a row stays. Called by the bulk price change window.';
