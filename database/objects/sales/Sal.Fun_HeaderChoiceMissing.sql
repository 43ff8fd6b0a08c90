-- The refusal of a sale document without its customer, sale centre, sale method or delivery site (p_kind
-- 'customer', 'salecenter', 'salemethod', 'deliverysite'), saying where the user mends it: with none active
-- in the company (for customers: none in a customer group), where they are defined; else, for p_place
-- 'header', that it is chosen in the document's header and where each user's default is set (a customer
-- is only asked for); for 'shop', where the user's shop defaults are set (the shop takes them from there);
-- for 'unknown', that the chosen one is not among the company's active ones.
CREATE OR REPLACE FUNCTION Sal.Fun_HeaderChoiceMissing(p_company integer, p_kind text, p_place text)
RETURNS text LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ask text;
    v_noun text;
    v_item text;
    v_shop text;
    v_any boolean;
BEGIN
    SELECT k.Ask, k.Noun, k.Item, k.Shop INTO v_ask, v_noun, v_item, v_shop
      FROM (VALUES ('customer', 'لطفا مشتري را وارد کنيد.', 'مشتری', 'مشتريان', NULL),
                   ('salecenter', 'مرکز فروش را مشخص کنيد.', 'مرکز فروش', 'مراکز فروش', 'مرکز فروش(سیستم اصلی)'),
                   ('salemethod', 'نحوه فروش را مشخص کنيد.', 'نحوه فروش', 'نحوه فروش', 'نحوه فروش(سیستم اصلی)'),
                   ('deliverysite', 'مکان فروش را مشخص کنيد.', 'مکان تحویل', 'مکانهاي تحويل',
                    'مکان تحویل(سیستم اصلی)')) AS k(Kind, Ask, Noun, Item, Shop)
     WHERE k.Kind = p_kind;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'unknown header choice %', p_kind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    v_any := CASE p_kind
        WHEN 'customer' THEN EXISTS (SELECT 1 FROM Sal.Tbl_DefineCustomer c
                                      JOIN Sal.Tbl_GroupCustomerDetail m ON m.Company = c.Company AND m.RefCustomer = c.RecNo
                                     WHERE c.Company = p_company AND coalesce(c.IsActive, 1) = 1)
        WHEN 'salecenter' THEN EXISTS (SELECT 1 FROM Sal.Tbl_DefineSaleCenter c
                                        WHERE c.Company = p_company AND c.IsActive = 1)
        WHEN 'salemethod' THEN EXISTS (SELECT 1 FROM Sal.Tbl_DefineSaleMethod m
                                        WHERE m.Company = p_company AND m.IsActive = 1)
        ELSE EXISTS (SELECT 1 FROM Sal.Tbl_DefineDeliverySite s WHERE s.Company = p_company AND s.IsActive = 1) END;
    IF p_kind = 'customer' THEN
        RETURN v_ask || CASE WHEN v_any THEN '' ELSE ' مشتری فعالی در گروه مشتریان نیست؛ مشتری را در «فروش» → «مشتريان» → '
                                                 '«مشتريان» یا با «معرفی به عنوان مشتری» در معرفی اشخاص تعریف و در «گروه '
                                                 'بندي اصلي  مشتريان» به گروهی بیفزایید.' END;
    ELSIF NOT v_any THEN
        RETURN v_ask || ' ' || v_noun || ' فعالی تعریف نشده است؛ آن را در «فروش» → «مراکز و نحوه فروش» → «' || v_item
               || '» تعریف کنید.';
    ELSIF p_place = 'shop' THEN
        RETURN v_ask || ' فروشگاه ' || v_noun || ' را از اطلاعات پیش فرض کاربر می گیرد؛ آن را در «فروش فروشگاهی» → '
               || '«تنظیمات فروشگاهی» → «تنظیمات سیستم» → «تنظیمات پیش فرض کاربر در فرم فروشگاهی» → «' || v_shop
               || '» تعیین کنید.';
    ELSIF p_place = 'unknown' THEN
        RETURN v_ask || ' ' || v_noun || ' انتخاب شده فعال نیست یا از این شرکت نیست؛ آن را در «فروش» → «مراکز و نحوه '
               || 'فروش» → «' || v_item || '» فعال کنید یا دیگری انتخاب کنید.';
    END IF;
    RETURN v_ask || ' آن را در سربرگ سند انتخاب کنید؛ پیش فرض هر کاربر در «فروش» → «فرآيند فروش» → '
           || '«اطلاعات پيش فرض کاربر در سربرگ اسناد» تعیین می شود.';
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_HeaderChoiceMissing(integer, text, text) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_HeaderChoiceMissing IS
    'The refusal of a sale document without its customer, sale centre, method or site, naming where it is defined or chosen. Called by Sal.SP_SaveDocument and Sal.SP_Store_ExportDocumentToSalSystem.';
