-- The name of an asset document kind: the company's own (Tbl_Main_TableDocument), else the built-in one
-- (a company whose document kinds were never filled still names its documents).
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_DocumentName(p_company integer, p_kind integer)
RETURNS varchar LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce(
        (SELECT k.NameDocument FROM Tbl_Main_TableDocument k WHERE k.Company = p_company AND k.IndexDocument = p_kind),
        CASE p_kind WHEN 1 THEN 'استهلاک ماهانه' WHEN 3501 THEN 'خرید دارایی' WHEN 3502 THEN 'دریافت از انبار دارایی ثابت'
                    WHEN 3503 THEN 'دریافت از انبار محصول' WHEN 3504 THEN 'دریافت از شرکت گروه'
                    WHEN 3521 THEN 'فروش دارایی' WHEN 3522 THEN 'حذف دارایی' WHEN 3523 THEN 'انتقال به شرکت هاي گروه'
                    WHEN 3524 THEN 'اهدایی' WHEN 3540 THEN 'تغيير پلاك' WHEN 3541 THEN 'تعدیل نرخ و روش داراییها'
                    WHEN 3542 THEN 'نقل و انتقال داخلي' WHEN 3543 THEN 'كاهش و افزايش قيمت' END)::varchar
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Ass_DocumentName(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Ass_DocumentName IS
    'The name of an asset document kind. Called by the asset voucher list and build.';
