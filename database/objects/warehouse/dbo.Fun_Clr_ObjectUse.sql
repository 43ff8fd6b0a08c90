-- What holds an item, probed by its key in every table that refers to items, in the order the item window
-- reports them: the memberships (a physical place, a group of the warehouse or of sales, a sale account group, a sales factor's
-- condition or gift, a sale or purchase contract, a price declaration, a commission, the shop's sale types and
-- baskets) only for a delete, then the documents of every system (sales and the shop, warehouse and purchases,
-- the goods a service purchase names). Rows of sales' tables name a service instead where their kind says so
-- (KindOfService 2). Tables and columns that do not exist yet (later modules) are passed over; a probe that
-- fails raises, so a check that cannot run never lets a delete through.
-- Rows: the message the window shows, and whether it is a membership (shown as information) or a use.
DROP FUNCTION IF EXISTS dbo.Fun_Clr_ObjectUse(integer, integer, boolean);
CREATE OR REPLACE FUNCTION dbo.Fun_Clr_ObjectUse(p_company integer, p_recno integer, p_deleting boolean)
RETURNS TABLE (Message text, Membership boolean) LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_probe text[];
    v_relation regclass;
    v_used boolean;
BEGIN
    -- A user's role asks about its own company only.
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    -- probe: schema, table, column, extra condition, 'member' or 'use', message
    FOREACH v_probe SLICE 1 IN ARRAY ARRAY[
        ['dbo', 'tbl_clr_physicalplaceobject', 'rnobject', '', 'member',
         'کالا انتخابی به دلیل اختصاص به محل فیزیکی قابل حذف نمی باشد.'],
        ['dbo', 'tbl_clr_groupobject', 'rnobject', '', 'member',
         'کالا انتخابی به دلیل اختصاص به گروه کالا انبار قابل حذف نمی باشد.'],
        ['sal', 'tbl_groupobjectdetail', 'refobject', '', 'member',
         'کالا انتخابی به دلیل اختصاص به گروه کالا فروش قابل حذف نمی باشد.'],
        ['sal', 'tbl_selectobject', 'refobject', ' AND kindofservice = 1', 'member',
         'کالا انتخابی به دلیل اختصاص به گروه حساب فروش قابل حذف نمی باشد.'],
        ['sal', 'tbl_detailclause', 'refobject', ' AND kindofservice = 1', 'member',
         'کالای انتخابی در عوامل فروش استفاده شده است.'],
        ['sal', 'tbl_detailstepwise', 'refobject', ' AND kindofservice = 1', 'member',
         'کالای انتخابی در عوامل فروش استفاده شده است.'],
        ['dbo', 'tbl_clr_objectbarcode', 'rnobject', '', 'member',
         'برای کالای انتخابی بارکد تعریف شده است.'],
        ['sal', 'tbl_objecttreaty', 'refobject', ' AND kindofservice = 1', 'member',
         'کالای انتخابی در قرارداد فروش استفاده شده است.'],
        ['dbo', 'tbl_buy_objecttreaty', 'refobject', ' AND kindofservice = 1', 'member',
         'کالای انتخابی در قرارداد خرید استفاده شده است.'],
        ['sal', 'tbl_detailsaleprice', 'refobject', ' AND kindofservice = 1', 'member',
         'کالای انتخابی در اعلام قیمت فروش استفاده شده است.'],
        ['dbo', 'tbl_clr_detailobjectbuydeclaration', 'refobject', ' AND kindofservice = 1', 'member',
         'کالای انتخابی در اعلام قیمت خرید استفاده شده است.'],
        ['sal', 'tbl_conditioncommission', 'refobject', '', 'member',
         'کالای انتخابی در پورسانت فروش استفاده شده است.'],
        ['sal', 'tbl_subcommission', 'refobject', '', 'member',
         'کالای انتخابی در پورسانت فروش استفاده شده است.'],
        ['sal', 'tbl_saltype_objects', 'rnobject', '', 'member',
         'کالای انتخابی در انواع فروش فروشگاه استفاده شده است.'],
        ['sal', 'tbl_storesal_basket_list', 'rnobject', '', 'member',
         'کالای انتخابی در سبد کالای فروشگاه استفاده شده است.'],
        ['sal', 'view_alldocument', 'rnobject', ' AND kindofservice = 1', 'use',
         'کالای انتخابی در اسناد فروش استفاده شده است.'],
        ['sal', 'tbl_store_detaildocument', 'recno_object', ' AND kindofservice = 1', 'use',
         'کالای انتخابی در اسناد فروشگاه استفاده شده است.'],
        ['sal', 'tbl_storesal_list', 'rnobject', '', 'use', 'کالای انتخابی در اسناد فروشگاه استفاده شده است.'],
        ['dbo', 'view_clr_alldocument', 'rnobject', '', 'use', 'این کالا در اسناد دیگر سیستم استفاد شده است.'],
        ['dbo', 'tbl_clr_detaildocument', 'rnobject', '', 'use', 'این کالا در اسناد دیگر سیستم استفاد شده است.'],
        ['dbo', 'view_buy_alldocument', 'rnobject', '', 'use', 'این کالا در اسناد خرید دیگر سیستم استفاد شده است.'],
        ['dbo', 'tbl_buy_detailbuy', 'rnobject', '', 'use', 'این کالا در اسناد خرید دیگر سیستم استفاد شده است.'],
        ['dbo', 'tbl_por_newproducttree', 'rnobject', '', 'use', 'کالای انتخاب در  فرمول ساخت استفاده شده است'],
        ['dbo', 'tbl_por_detailobjecttree', 'rnobject', '', 'use', 'کالای انتخاب در  فرمول ساخت استفاده شده است'],
        ['dbo', 'tbl_por_productionobject', 'rnobject', '', 'use',
         'کالای انتخابی در گزارش کار روزانه تولید استفاده شده است.'],
        ['dbo', 'tbl_por_wasterobject', 'rnobject', '', 'use',
         'کالای انتخابی در گزارش کار روزانه تولید استفاده شده است.'],
        ['dbo', 'tbl_por_detailrequest', 'rnobject', ' AND kindofservice = 1', 'use',
         'کالای انتخابی در درخواست تولید استفاده شده است.'],
        ['dbo', 'tbl_por_stationproducts', 'rnproduct', '', 'member',
         'کالای انتخابی در فرایند تولید استفاده شده است.'],
        ['dbo', 'tbl_por_productionactivity', 'rnobject', ' AND kindofservice = 1', 'member',
         'کالای انتخابی در فرایند تولید استفاده شده است.'],
        ['clr', 'tbl_detailorderbuy', 'rnobject', '', 'use', 'کالای انتخاب در درخواست خرید کالا استفاده شده است'],
        ['dbo', 'tbl_clr_projectrelatedobjects', 'rnobject', '', 'member',
         'کالای انتخابی به فعالیت ها اختصاص داده شده است.']]
    LOOP
        CONTINUE WHEN v_probe[5] = 'member' AND NOT p_deleting;
        v_relation := to_regclass(format('%I.%I', v_probe[1], v_probe[2]));
        CONTINUE WHEN v_relation IS NULL;
        CONTINUE WHEN NOT EXISTS (SELECT 1 FROM pg_attribute WHERE attrelid = v_relation AND attname = v_probe[3]
                                    AND attnum > 0 AND NOT attisdropped);
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s WHERE company = $1 AND %I = $2%s)', v_relation, v_probe[3],
                       v_probe[4])
           INTO v_used USING p_company, p_recno;
        IF v_used THEN
            Message := v_probe[6];
            Membership := v_probe[5] = 'member';
            RETURN NEXT;
            RETURN;
        END IF;
    END LOOP;
END $$;

REVOKE ALL ON FUNCTION dbo.Fun_Clr_ObjectUse(integer, integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Clr_ObjectUse(integer, integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Clr_ObjectUse IS
    'The first thing that holds an item (a membership when deleting, else a document), with its message. Called by TForm_Clr_DefineObject before an edit and a delete, and by Trg_Clr_DefineObject_Use inside the deleting transaction.';
