-- The standard currencies, by their ISO 4217 codes of today, that the company has not defined yet. The
-- euro has replaced the franc, the mark and the lira of their countries and takes their number with the
-- former European unit's; the Turkish lira and the Mexican peso carry their current codes. The rial is 1.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_StandardValuta(p_company integer)
RETURNS TABLE (CodeValuta integer, NameValuta varchar(50), NameLatin varchar(50), Country varchar(50),
               Alpha varchar(50))
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT s.* FROM (VALUES
        (1, 'ريال ايران', 'Iranian Rial', 'ایران', 'IRR'),
        (2, 'دلار استراليا', 'Australian Dollar', 'استراليا', 'AUD'),
        (3, 'رئال برزيل', 'Brazilian Real', 'برزيل', 'BRL'),
        (4, 'دلار کانادا', 'Canadian Dollar', 'کانادا', 'CAD'),
        (7, 'دلار هنگ کنگ', 'Hong Kong Dollar', 'هنگ کنگ', 'HKD'),
        (8, 'روپيه هندوستان', 'Indian Rupee', 'هندوستان', 'INR'),
        (10, 'ين', 'Yen', 'ژاپن', 'JPY'),
        (11, 'پزو مکزيک', 'Mexican Peso', 'مکزيک', 'MXN'),
        (12, 'ريال سعودي', 'Saudi Riyal', 'عربستان', 'SAR'),
        (13, 'درهم امارات', 'UAE Dirham', 'امارات متحدي عربي', 'AED'),
        (14, 'لير ترکيه', 'Turkish Lira', 'ترکيه', 'TRY'),
        (15, 'پوند انگستان', 'United Kingdom', 'انگستان', 'GBP'),
        (16, 'دلار آمريکا', 'US Dollar', 'آمريکا', 'USD'),
        (17, 'يورو', 'Euro', 'اتحادیه اروپا', 'EUR'),
        (18, 'یوآن', 'Chinese Renminbi', 'چین', 'CNY'),
        (19, 'كرون سوئد', 'Swedish', 'سوئد', 'SEK'),
        (20, 'كرون نروژ', 'Norway', 'نروژ', 'NOK'),
        (21, 'كرون دانمارك', 'Denmark', 'دانمارك', 'DKK'),
        (22, 'ريال عمان', 'Oman', 'عمان', 'OMR'),
        (23, 'راند آفريقاي جنوبي', 'South Africa', 'آفريقاي جنوبي', 'ZAR'),
        (24, 'روبل روسيه', 'Russia', 'روسيه', 'RUB'),
        (25, 'دينار بحرين', 'Bahrain', 'بحرين', 'BHD'),
        (26, 'رينگيت مالزي', 'Malaysia', 'مالزي', 'MYR'))
        AS s (CodeValuta, NameValuta, NameLatin, Country, Alpha)
     WHERE NOT EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefineValuta v
                        WHERE v.Company = p_company AND v.CodeValuta = s.CodeValuta)
     ORDER BY s.CodeValuta
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_StandardValuta(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Acc_StandardValuta IS
    'The standard currencies a company has not defined yet. Called by the currency window.';
