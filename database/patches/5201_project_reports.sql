-- Project work reports (kind 4004) share the daily reports' tables, save, states and numbers; they have
-- rights of their own under the project report's entry.

SELECT Main.SP_AddRights('[[7246, 7245, "اضافه", 5], [7247, 7245, "ويرايش", 4], [7248, 7245, "حذف", 4],
    [7249, 7245, "تایید/برگشت", 4], [7250, 7245, "تایید مقادیر", 4], [7251, 7245, "رسیداتومات", 5]]');
