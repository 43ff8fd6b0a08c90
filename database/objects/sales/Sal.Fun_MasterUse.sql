-- What holds a sale centre, delivery site, sale method or service (p_kind 'SaleCenter', 'DeliverySite',
-- 'SaleMethod', 'Service'): the message of the first use found, null when none. Sale documents and their rows
-- come first, then factor conditions and price declarations; a service counts in the sales tables only on
-- rows of article kind 2 (kind 1 names an item), in the warehouse rows and the service purchases and their
-- requests by their service column, and in the sale and purchase contracts' rows of kind 2. Tables and columns that do not exist yet (later
-- modules) are passed over; a probe that fails raises, so a check that cannot run never lets a change through.
CREATE OR REPLACE FUNCTION Sal.Fun_MasterUse(p_company integer, p_kind text, p_recno integer)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_probe text[];
    v_relation regclass;
    v_used boolean;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    -- probe: kind, table, column, message
    FOREACH v_probe SLICE 1 IN ARRAY ARRAY[
        ['SaleCenter', 'tbl_headdocument', 'refsalecenter', 'از مرکز فروش انتخابی در اسناد فروش استفاده شده است.'],
        ['SaleCenter', 'tbl_detaildocument', 'drefsalecenter', 'از مرکز فروش انتخابی در اسناد فروش استفاده شده است.'],
        ['SaleCenter', 'tbl_detailclause', 'refsalecenter',
         'از مرکز فروش انتخابی در معرفی عوامل فروش استفاده شده است.'],
        ['SaleCenter', 'tbl_headsaleprice', 'refsalecenter', 'از مرکز فروش انتخابی در اعلامیه قیمت استفاده شده است.'],
        ['DeliverySite', 'tbl_headdocument', 'refdeliverysite', 'از مکان فروش انتخابی در اسناد فروش استفاده شده است.'],
        ['DeliverySite', 'tbl_detaildocument', 'drefdeliverysite',
         'از مکان فروش انتخابی در اسناد فروش استفاده شده است.'],
        ['DeliverySite', 'tbl_detailclause', 'refdeliverysite',
         'از مکان تحویل انتخابی در معرفی عوامل فروش استفاده شده است.'],
        ['SaleMethod', 'tbl_headdocument', 'refsalemethod', 'از نحوه فروش انتخابی در اسناد فروش استفاده شده است.'],
        ['SaleMethod', 'tbl_detaildocument', 'drefsalemethod', 'از نحوه فروش انتخابی در اسناد فروش استفاده شده است.'],
        ['SaleMethod', 'tbl_detailclause', 'refsalemethod',
         'از نحوه فروش انتخابی در معرفی عوامل فروش استفاده شده است.'],
        ['SaleMethod', 'tbl_headsaleprice', 'refsalemethod', 'از نحوه فروش انتخابی در اعلامیه قیمت استفاده شده است.'],
        ['Service', 'tbl_detaildocument', 'rnobject',
         'از خدمت انتخابی در اسناد فروش یا درخواست خدمات استفاده شده است.'],
        ['Service', 'tbl_detailclause', 'refobject', 'از خدمت انتخابی در عوامل فروش استفاده شده است.'],
        ['Service', 'tbl_detailstepwise', 'refobject', 'از خدمت انتخابی در عوامل فروش استفاده شده است.'],
        ['Service', 'tbl_detailsaleprice', 'refobject', 'از خدمت انتخابی در اسناد اعلامیه قیمت استفاده شده است.'],
        ['Service', 'dbo.tbl_clr_detaildocument', 'rnservice', 'از خدمت انتخابی در اسناد انبار استفاده شده است.'],
        ['Service', 'dbo.tbl_buy_detaildocument', 'rnservice', 'از خدمت انتخابی در اسناد خرید خدمات استفاده شده است.'],
        ['Service', 'dbo.tbl_buy_detailorderbuy', 'rnservice',
         'از خدمت انتخابی در درخواست خرید خدمات استفاده شده است.'],
        ['Service', 'clr.tbl_detailorderbuy', 'rnservice', 'از خدمت انتخابی در درخواست خرید استفاده شده است.'],
        ['Service', 'tbl_objecttreaty', 'refobject', 'از خدمت انتخابی در قرارداد فروش استفاده شده است.'],
        ['Service', 'dbo.tbl_buy_objecttreaty', 'refobject', 'از خدمت انتخابی در قرارداد خرید استفاده شده است.']]
    LOOP
        CONTINUE WHEN v_probe[1] <> p_kind;
        v_relation := to_regclass(CASE WHEN strpos(v_probe[2], '.') > 0 THEN v_probe[2] ELSE format('sal.%I', v_probe[2]) END);
        CONTINUE WHEN v_relation IS NULL;
        CONTINUE WHEN NOT EXISTS (SELECT 1 FROM pg_attribute WHERE attrelid = v_relation AND attname = v_probe[3]
                                    AND attnum > 0 AND NOT attisdropped);
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s WHERE company = $1 AND %I = $2%s)', v_relation, v_probe[3],
                       CASE WHEN p_kind = 'Service' AND v_probe[3] <> 'rnservice' THEN ' AND kindofservice = 2' ELSE '' END)
           INTO v_used USING p_company, p_recno;
        IF v_used THEN
            RETURN v_probe[4];
        END IF;
    END LOOP;
    RETURN NULL;
END $$;

REVOKE ALL ON FUNCTION Sal.Fun_MasterUse(integer, text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_MasterUse(integer, text, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_MasterUse IS
    'The first use of a sale centre, delivery site, sale method or service, with its message; null when unused. Called by the definition windows before an edit and a delete, and by Trg_Sal_MasterInUse in the writing transaction.';
