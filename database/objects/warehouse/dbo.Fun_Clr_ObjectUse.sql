-- What holds an item, probed by its key in every table that refers to items, in the order the item window
-- reports them: the memberships (a physical place, a group of the warehouse or of sales, a sale account group, a sales factor's
-- condition or gift, a sale or purchase contract, a price declaration, a commission, the shop's sale types and
-- baskets) only for a delete, then the documents of every system (sales and the shop, warehouse and purchases,
-- the goods a service purchase names). Rows of sales' tables name a service instead where their kind says so
-- (KindOfService 2). Each probe is static SQL, planned once a session: the item's delete trigger asks this
-- for every item a statement deletes, and probes built and planned anew for each item cost more than the
-- delete itself. A probe that fails raises, so a check that cannot run never lets a delete through.
-- Rows: the message the window shows, and whether it is a membership (shown as information) or a use.
DROP FUNCTION IF EXISTS dbo.Fun_Clr_ObjectUse(integer, integer, boolean);
CREATE OR REPLACE FUNCTION dbo.Fun_Clr_ObjectUse(p_company integer, p_recno integer, p_deleting boolean)
RETURNS TABLE (Message text, Membership boolean) LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_hold text[];
BEGIN
    -- A user's role asks about its own company only.
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    -- The first that holds it, asked in order ('member' or 'use', and the message).
    v_hold := CASE
        WHEN p_deleting AND EXISTS (SELECT 1 FROM Tbl_Clr_PhysicalPlaceObject x
                                    WHERE x.Company = p_company AND x.RNObject = p_recno)
            THEN ARRAY['member', 'کالا انتخابی به دلیل اختصاص به محل فیزیکی قابل حذف نمی باشد.']
        WHEN p_deleting AND EXISTS (SELECT 1 FROM Tbl_Clr_GroupObject x
                                    WHERE x.Company = p_company AND x.RNObject = p_recno)
            THEN ARRAY['member', 'کالا انتخابی به دلیل اختصاص به گروه کالا انبار قابل حذف نمی باشد.']
        WHEN p_deleting AND EXISTS (SELECT 1 FROM Sal.Tbl_GroupObjectDetail x
                                    WHERE x.Company = p_company AND x.RefObject = p_recno)
            THEN ARRAY['member', 'کالا انتخابی به دلیل اختصاص به گروه کالا فروش قابل حذف نمی باشد.']
        WHEN p_deleting AND EXISTS (SELECT 1 FROM Sal.Tbl_SelectObject x
                                    WHERE x.Company = p_company AND x.RefObject = p_recno AND x.KindOfService = 1)
            THEN ARRAY['member', 'کالا انتخابی به دلیل اختصاص به گروه حساب فروش قابل حذف نمی باشد.']
        WHEN p_deleting AND EXISTS (SELECT 1 FROM Sal.Tbl_DetailClause x
                                    WHERE x.Company = p_company AND x.RefObject = p_recno AND x.KindOfService = 1)
            THEN ARRAY['member', 'کالای انتخابی در عوامل فروش استفاده شده است.']
        WHEN p_deleting AND EXISTS (SELECT 1 FROM Sal.Tbl_DetailStepwise x
                                    WHERE x.Company = p_company AND x.RefObject = p_recno AND x.KindOfService = 1)
            THEN ARRAY['member', 'کالای انتخابی در عوامل فروش استفاده شده است.']
        WHEN p_deleting AND EXISTS (SELECT 1 FROM Tbl_Clr_ObjectBarCode x
                                    WHERE x.Company = p_company AND x.RNObject = p_recno)
            THEN ARRAY['member', 'برای کالای انتخابی بارکد تعریف شده است.']
        WHEN p_deleting AND EXISTS (SELECT 1 FROM Sal.Tbl_ObjectTreaty x
                                    WHERE x.Company = p_company AND x.RefObject = p_recno AND x.KindOfService = 1)
            THEN ARRAY['member', 'کالای انتخابی در قرارداد فروش استفاده شده است.']
        WHEN p_deleting AND EXISTS (SELECT 1 FROM Tbl_Buy_ObjectTreaty x
                                    WHERE x.Company = p_company AND x.RefObject = p_recno AND x.KindOfService = 1)
            THEN ARRAY['member', 'کالای انتخابی در قرارداد خرید استفاده شده است.']
        WHEN p_deleting AND EXISTS (SELECT 1 FROM Sal.Tbl_DetailSalePrice x
                                    WHERE x.Company = p_company AND x.RefObject = p_recno AND x.KindOfService = 1)
            THEN ARRAY['member', 'کالای انتخابی در اعلام قیمت فروش استفاده شده است.']
        WHEN p_deleting AND EXISTS (SELECT 1 FROM Tbl_Clr_DetailObjectBuyDeclaration x
                                    WHERE x.Company = p_company AND x.RefObject = p_recno AND x.KindOfService = 1)
            THEN ARRAY['member', 'کالای انتخابی در اعلام قیمت خرید استفاده شده است.']
        WHEN p_deleting AND EXISTS (SELECT 1 FROM Sal.Tbl_ConditionCommission x
                                    WHERE x.Company = p_company AND x.RefObject = p_recno)
            THEN ARRAY['member', 'کالای انتخابی در پورسانت فروش استفاده شده است.']
        WHEN p_deleting AND EXISTS (SELECT 1 FROM Sal.Tbl_SubCommission x
                                    WHERE x.Company = p_company AND x.RefObject = p_recno)
            THEN ARRAY['member', 'کالای انتخابی در پورسانت فروش استفاده شده است.']
        WHEN p_deleting AND EXISTS (SELECT 1 FROM Sal.Tbl_SalType_Objects x
                                    WHERE x.Company = p_company AND x.RNObject = p_recno)
            THEN ARRAY['member', 'کالای انتخابی در انواع فروش فروشگاه استفاده شده است.']
        WHEN p_deleting AND EXISTS (SELECT 1 FROM Sal.Tbl_StoreSal_Basket_List x
                                    WHERE x.Company = p_company AND x.RNObject = p_recno)
            THEN ARRAY['member', 'کالای انتخابی در سبد کالای فروشگاه استفاده شده است.']
        WHEN EXISTS (SELECT 1 FROM Sal.View_AllDocument x
                     WHERE x.Company = p_company AND x.RNObject = p_recno AND x.KindOfService = 1)
            THEN ARRAY['use', 'کالای انتخابی در اسناد فروش استفاده شده است.']
        WHEN EXISTS (SELECT 1 FROM Sal.Tbl_Store_DetailDocument x
                     WHERE x.Company = p_company AND x.RecNo_Object = p_recno AND x.KindOfService = 1)
            THEN ARRAY['use', 'کالای انتخابی در اسناد فروشگاه استفاده شده است.']
        WHEN EXISTS (SELECT 1 FROM Sal.Tbl_StoreSal_List x
                     WHERE x.Company = p_company AND x.RNObject = p_recno)
            THEN ARRAY['use', 'کالای انتخابی در اسناد فروشگاه استفاده شده است.']
        WHEN EXISTS (SELECT 1 FROM View_Clr_AllDocument x
                     WHERE x.Company = p_company AND x.RNObject = p_recno)
            THEN ARRAY['use', 'این کالا در اسناد دیگر سیستم استفاد شده است.']
        WHEN EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument x
                     WHERE x.Company = p_company AND x.RNObject = p_recno)
            THEN ARRAY['use', 'این کالا در اسناد دیگر سیستم استفاد شده است.']
        WHEN EXISTS (SELECT 1 FROM Tbl_Buy_DetailBuy x
                     WHERE x.Company = p_company AND x.RNObject = p_recno)
            THEN ARRAY['use', 'این کالا در اسناد خرید دیگر سیستم استفاد شده است.']
        WHEN EXISTS (SELECT 1 FROM Tbl_Por_NewProductTree x
                     WHERE x.Company = p_company AND x.RNObject = p_recno)
            THEN ARRAY['use', 'کالای انتخاب در  فرمول ساخت استفاده شده است']
        WHEN EXISTS (SELECT 1 FROM Tbl_Por_DetailObjectTree x
                     WHERE x.Company = p_company AND x.RNObject = p_recno)
            THEN ARRAY['use', 'کالای انتخاب در  فرمول ساخت استفاده شده است']
        WHEN EXISTS (SELECT 1 FROM Tbl_Por_ProductionObject x
                     WHERE x.Company = p_company AND x.RNObject = p_recno)
            THEN ARRAY['use', 'کالای انتخابی در گزارش کار روزانه تولید استفاده شده است.']
        WHEN EXISTS (SELECT 1 FROM Tbl_Por_WasterObject x
                     WHERE x.Company = p_company AND x.RNObject = p_recno)
            THEN ARRAY['use', 'کالای انتخابی در گزارش کار روزانه تولید استفاده شده است.']
        WHEN EXISTS (SELECT 1 FROM Tbl_Por_DetailRequest x
                     WHERE x.Company = p_company AND x.RNObject = p_recno AND x.KindOfService = 1)
            THEN ARRAY['use', 'کالای انتخابی در درخواست تولید استفاده شده است.']
        WHEN p_deleting AND EXISTS (SELECT 1 FROM Tbl_Por_StationProducts x
                                    WHERE x.Company = p_company AND x.RNProduct = p_recno)
            THEN ARRAY['member', 'کالای انتخابی در فرایند تولید استفاده شده است.']
        WHEN p_deleting AND EXISTS (SELECT 1 FROM Tbl_Por_ProductionActivity x
                                    WHERE x.Company = p_company AND x.RNObject = p_recno AND x.KindOfService = 1)
            THEN ARRAY['member', 'کالای انتخابی در فرایند تولید استفاده شده است.']
        WHEN EXISTS (SELECT 1 FROM Clr.Tbl_DetailOrderBuy x
                     WHERE x.Company = p_company AND x.RNObject = p_recno)
            THEN ARRAY['use', 'کالای انتخاب در درخواست خرید کالا استفاده شده است']
        WHEN p_deleting AND EXISTS (SELECT 1 FROM Tbl_Clr_ProjectRelatedObjects x
                                    WHERE x.Company = p_company AND x.RNObject = p_recno)
            THEN ARRAY['member', 'کالای انتخابی به فعالیت ها اختصاص داده شده است.']
        END;
    IF v_hold IS NOT NULL THEN
        Message := v_hold[2];
        Membership := v_hold[1] = 'member';
        RETURN NEXT;
    END IF;
END $$;

REVOKE ALL ON FUNCTION dbo.Fun_Clr_ObjectUse(integer, integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Clr_ObjectUse(integer, integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Clr_ObjectUse IS
    'The first thing that holds an item (a membership when deleting, else a document), with its message. Called by TForm_Clr_DefineObject before an edit and a delete, and by Trg_Clr_DefineObject_Use inside the deleting transaction.';
