-- A person's status as a workbook cell gives it: its title in the status list or its code 0-41; null for
-- an empty cell, -2 for anything else.
CREATE OR REPLACE FUNCTION dbo.Fun_Loan_StatusIndex(p_text text)
RETURNS integer LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN coalesce(p_text, '') = '' THEN NULL
                WHEN array_position(s.list, p_text) IS NOT NULL THEN array_position(s.list, p_text) - 1
                WHEN p_text ~ '^[0-9]{1,2}$' AND p_text::integer <= 41 THEN p_text::integer
                ELSE -2 END
      FROM (SELECT ARRAY['بازنشسته در موعد مقرر', 'شاغل', 'اخراج ماده 8', 'قطع رابطه کاري با بانک',
        'بازنشستگي بر اساس قانون پيش از موعد کارکنان دولت', 'ثبت سيستم شده', 'فوت بازنشسته', 'فوت عادي',
        'بازنشستگي حالت اشتغال جانبازان فوت شده', 'مرخصي زايمان', 'بازخريد',
        'تغيير محل جغرافيايي خدمت بمدت يک تا پنچ سال', 'بازنشسته زودتر از موعد مقرر', 'از كار افتادگي', 'مستعفي',
        'اخراج ماده 17', 'اخراج', 'حالت اشتغال جانبازان', 'فاقد وظيفه بگير', 'مامور به تحصيل نيمه وقت',
        'انفصال دائم', 'بازنشستگي جانبازان', 'مرخصي بدون حقوق', 'فوت در اثر كار بانك',
        'بازنشستگي بر اساس راي دادگاه با يك گروه كاهش', 'آماده به خدمت بدليل ارجاع پرونده', 'بازنشسته اجباري',
        'از کار افتاده در اثر كار بانك', 'بازنشستگي بر اساس راي دادگاه با دو گروه كاهش', 'شهيد',
        'مامور به تحصيل تمام وقت', 'انتقال به ساير سازمانها', 'مرخصي ناشي از غيبت غير موجه', 'مامور به ساير سازمانها',
        'مرخصي نيمه وقت بانوان', 'تعليق ماده 7',
        'تنزل مقام ويا محروميت از انتصاب به پستهاي حساس و مديريتي در دستگاههاي دولت', 'انفصال موقت', 'تعليق ماده 5',
        'ماموريت نيمه وقت ايثارگران', 'اخراج ماده 23 گزينش', 'مرخصي استعلاجي مازاد بر 4 ماه']) s(list)
$$;

COMMENT ON FUNCTION dbo.Fun_Loan_StatusIndex IS
    'A person''s status code from a workbook cell. Called by dbo.Fun_Loan_ImportEmploymentRow and dbo.Fun_Loan_ImportStatusRow.';
