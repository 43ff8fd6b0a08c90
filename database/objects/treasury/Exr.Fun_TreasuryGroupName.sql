-- The name of a treasury overview group by its code.
CREATE OR REPLACE FUNCTION Exr.Fun_TreasuryGroupName(p_code varchar)
RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE p_code WHEN '01' THEN 'صندوق ها' WHEN '02' THEN 'بانک ها' WHEN '03' THEN 'اسناد دریافتنی نزد صندوق'
                       WHEN '04' THEN 'اسناد در جریان وصول' WHEN '05' THEN 'اسناد برگشتی و بدون اقدام نزد صندوق'
                       WHEN '06' THEN 'اسناد دریافتی واگذار به غیر' WHEN '07' THEN 'اسناد دریافتی واگذار به وکیل'
                       WHEN '08' THEN 'اسناد دریافتی مسترد شده' WHEN '09' THEN 'اسناد پرداختنی'
                       WHEN '10' THEN 'اسناد تضمینی ما نزد دیگران' WHEN '11' THEN 'اسناد تضمینی دیگران نزد ما'
                       WHEN '12' THEN 'اسناد دریافتی واگذار به خریددین' END::varchar
$$;
GRANT EXECUTE ON FUNCTION Exr.Fun_TreasuryGroupName(varchar) TO tarvanel_user;

COMMENT ON FUNCTION Exr.Fun_TreasuryGroupName IS
    'The Persian name of a treasury overview group. Called by Exr.SP_Perusal and Exr.SP_Circuit.';
