-- Generator settings for the bindings: script functions passed as handler
-- ids, engine objects pushed through the reference tables, and the argument
-- checks of LuaBindingSupport.h in every generated function.
_basic['LUA_FUNCTION'] = 'function'

-- Engine classes of the other package that the classes of this one derive
-- from or return (the generator sees only the package it runs on).
local objectBases = { VLObject = true, VLNode = true, VLNodeRGBA = true, VLLayer = true, VLLayerRGBA = true,
    VLSprite = true, VLArray = true, VLAction = true, VLDictionary = true }

local function derivesFromObject(t)
    if objectBases[t] then
        return true
    end
    local class = _global_classes[t]
    while class do
        if objectBases[class.type] or objectBases[class.btype] then
            return true
        end
        class = _global_classes[class.btype]
    end
    return false
end

-- Getters that answer an engine object's own container: a script gets a copy
-- holding the same elements, so that what it adds or removes there never
-- reaches the object (a node's children hold nodes alone).
local containerGetters = {
    ['VLNode::getChildren'] = true,
    ['ListView::getItems'] = true,
    ['PageView::getPages'] = true,
    ['VLArmature::getBoneDic'] = true,
    ['VLBone::getChildBones'] = true,
    ['Timeline::getFrames'] = true,
    ['VLBAnimationManager::getSequences'] = true,
    ['VLBAnimationManager::getDocumentOutletNames'] = true,
    ['VLBAnimationManager::getDocumentOutletNodes'] = true,
    ['VLBAnimationManager::getDocumentCallbackNames'] = true,
    ['VLBAnimationManager::getDocumentCallbackNodes'] = true,
    ['VLBAnimationManager::getDocumentCallbackControlEvents'] = true,
    ['VLBAnimationManager::getKeyframeCallbacks'] = true,
    ['VLBReader::getOwnerOutletNames'] = true,
    ['VLBReader::getOwnerOutletNodes'] = true,
    ['VLBReader::getOwnerCallbackNames'] = true,
    ['VLBReader::getOwnerCallbackNodes'] = true,
    ['VLBReader::getOwnerCallbackControlEvents'] = true,
    ['VLBReader::getNodesWithAnimationManagers'] = true,
    ['VLBReader::getAnimationManagersForNodes'] = true,
}
-- Whether the function being written is one of them (set before its result
-- is pushed, cleared after).
local copiesResult = false

local stockPush = get_push_function
function get_push_function(t)
    if copiesResult and (t == 'VLArray' or t == 'VLDictionary') then
        return 'vela_push_copy<' .. t .. '>'
    end
    if derivesFromObject(t) then
        return 'vela_push_object<' .. t .. '>'
    end
    return stockPush(t)
end

-- The constants of each enumeration, for the range check of its arguments.
local enumConstants = {}
local stockEnumerate = Enumerate
function Enumerate(n, b, varname)
    local e = stockEnumerate(n, b, varname)
    if n and n ~= '' then
        local names = {}
        for i = 1, e.n do
            names[i] = e[i]
        end
        enumConstants[n] = names
    end
    return e
end

-- Every argument is checked before it is read, while no C++ object is live in
-- the generated function (a script error then skips no destructor): nil and
-- dead objects are refused for a pointer or string argument unless the
-- package gives it a default (write "= NULL" where the engine takes null),
-- numbers must fit the C++ type, enumerations take their constants alone.
local stockCheck = classDeclaration.outchecktype
function classDeclaration:outchecktype(narg)
    if self.dim ~= '' then
        return stockCheck(self, narg)
    end
    local def = self.def ~= '' and 1 or 0
    local head = '(tolua_S,' .. narg .. ','
    local basic = isbasic(self.type)
    local constants = enumConstants[self.type]
    if constants then
        return '!vela_isenum' .. head .. def .. ',{' .. table.concat(constants, ',') .. '},&tolua_err)'
    end
    if basic == 'number' and self.ptr == '' then
        local ctype = string.gsub(string.gsub(self.mod .. ' ' .. self.type, 'const', ''), '^%s*(.-)%s*$', '%1')
        return '!vela_isnumber<' .. ctype .. '>' .. head .. def .. ',&tolua_err)'
    end
    if def == 0 and (basic == 'string' or basic == 'cppstring') then
        return '!vela_isstring' .. head .. '&tolua_err)'
    end
    if def == 0 and not basic and self.ptr == '*' then
        return '!vela_isobject' .. head .. '"' .. self.type .. '",&tolua_err)'
    end
    return stockCheck(self, narg)
end

-- The arrays whose elements the engine casts to one class, by function and
-- argument, and the conditions a call must meet before the engine sees it.
local elementClasses = {
    ['VLSequence::create'] = { actions = 'VLFiniteTimeAction' },
    ['VLSpawn::create'] = { actions = 'VLFiniteTimeAction' },
    ['VLAnimation::createWithSpriteFrames'] = { spriteFrames = 'VLSpriteFrame' },
    ['VLLayerMultiplex::createWithArray'] = { layers = 'VLLayer' },
    ['VLMenu::createWithArray'] = { items = 'VLMenuItem' },
    ['VLArmatureAnimation::playWithArray'] = { movementNames = 'VLString' },
}
local preconditions = {
    ['VLArray::objectAtIndex'] = { 'index < self->count()', 'index out of range' },
}
-- Scripts search the resources alone, and a few folders of them.
preconditions['VLFileUtils::addSearchPath'] = {
    'self->isSearchPathInsideResources(path) && vela_search_path_allowed(tolua_S)',
    'only a folder inside the resources, and no more than 16 of them' }
-- The arguments that name a file to read: a script names one inside the
-- search folders (a relative name, or a full path into them), never any other.
local fileArguments = {}
for _, name in ipairs({ 'path', 'file', 'fileName', 'filename', 'fntFile', 'configFilePath', 'charMapFile',
    'thumbFile', 'selectedFile', 'progressFile', 'plistFile', 'plist', 'normalFile', 'tmxFile', 'tileFile',
    'strFilePath', 'resourcePath', 'plistPath', 'mapFile', 'jsonFile', 'imagePath', 'imageFile' }) do
    fileArguments[name] = true
end
-- A look-up gives an outside name back unchanged, telling nothing of it.
local fileLookups = { ['VLFileUtils::vela_script_full_path'] = true }
-- The settings that decide how scripts are loaded are not the scripts' to write.
for _, setter in ipairs({ 'setBoolForKey', 'setIntegerForKey', 'setFloatForKey', 'setDoubleForKey',
    'setStringForKey' }) do
    preconditions['VLUserDefault::' .. setter] = { 'vela_setting_writable(key)', 'the key is reserved' }
end

-- The calls that make an object scripts hold hold more: what it takes is
-- charged again after the call, or, where a new count would walk it, what
-- the call adds is charged after it, once the object's count shows it added
-- (a replaced key or a refused call adds nothing).
local recharges = {
    ['VLArray::addObject'] = true,
    ['VLLabelTTF::setString'] = true,
    ['VLLabelBMFont::setString'] = true,
    ['Label::setText'] = true,
    ['TextField::setText'] = true,
    ['LabelAtlas::setStringValue'] = true,
    ['LabelBMFont::setText'] = true,
}
local charges = {
    ['VLDictionary::setObject'] = 'std::strlen(key)+sizeof(VLDictElement)',
}
local rechargeSelf = false
local chargeAdded = false

local function isText(arg)
    local basic = isbasic(arg.type)
    return basic == 'string' or basic == 'cppstring'
end

function pre_call_hook(f)
    local class = f.parent and f.parent.type
    if not class then
        return
    end
    local key = class .. '::' .. f.name
    copiesResult = containerGetters[key] or false
    rechargeSelf = recharges[key] or false
    chargeAdded = charges[key] or false
    if chargeAdded then
        output('  const unsigned int vela_count_before = self->count();')
    end
    local elements = elementClasses[key] or {}
    for _, arg in ipairs(f.args) do
        if elements[arg.name] then
            output('  vela_check_elements<' .. elements[arg.name] .. '>(tolua_S,' .. arg.name .. ',"' .. key .. '");')
        end
        if fileArguments[arg.name] and not preconditions[key] and not fileLookups[key] and isText(arg) then
            output('  if (!vela_script_file_allowed(' .. arg.name .. ')) vela_binding_error(tolua_S,"' .. key ..
                ': ' .. arg.name .. ' names no file inside the resources");')
        end
    end
    local condition = preconditions[key]
    if condition then
        output('  if (!(' .. condition[1] .. ')) vela_binding_error(tolua_S,"' .. key .. ': ' .. condition[2] .. '");')
    end
end

function post_call_hook()
    if rechargeSelf then
        output('  toluafix_recharge_ccobject(tolua_S,self);')
    end
    if chargeAdded then
        output('  if (self->count() > vela_count_before) toluafix_charge_ccobject(tolua_S,self,' .. chargeAdded .. ');')
    end
    copiesResult = false
    rechargeSelf = false
    chargeAdded = false
end

-- Each class of engine objects registers whether an object is of it, which
-- the checked cast asks.
local function instanceCheck(class)
    return 'vela_is_' .. string.gsub(class, '[^%w_]', '_')
end

function pre_register_hook(package)
    local names = {}
    for name, class in pairs(_global_classes) do
        if name == class.type and derivesFromObject(name) then
            names[#names + 1] = name
        end
    end
    table.sort(names)
    for _, name in ipairs(names) do
        output('static int ' .. instanceCheck(name) .. '(lua_State* L)\n{\n lua_pushboolean(L, vela_is_instance<' ..
            name .. '>(L));\n return 1;\n}\n')
    end
end

local stockRegister = classClass.register
function classClass:register(pre)
    stockRegister(self, pre)
    if self:check_public_access() and derivesFromObject(self.type) then
        output((pre or '') .. 'vela_register_instance_check(tolua_S,"' .. self.type .. '",' ..
            instanceCheck(self.type) .. ');')
    end
end

-- The generator checks self after reading the arguments; a script error there
-- would skip the destructors of the strings read. The check moves up to
-- right after self is read.
local function checkSelfFirst(text)
    local lines = {}
    for line in string.gmatch(text, '([^\n]*)\n') do
        lines[#lines + 1] = line
    end
    local out, selfAt = {}, nil
    local i = 1
    while i <= #lines do
        local line = lines[i]
        if string.find(line, '^ .-%* *self = ') then
            out[#out + 1] = line
            selfAt = #out
        elseif selfAt and line == '#ifndef TOLUA_RELEASE' and lines[i + 1] and
            string.find(lines[i + 1], '^  if %(!self%) tolua_error') then
            table.insert(out, selfAt + 1, line)
            table.insert(out, selfAt + 2, lines[i + 1])
            table.insert(out, selfAt + 3, lines[i + 2])
            selfAt = nil
            i = i + 2
        else
            if line == '{' or string.find(line, '^static int') then
                selfAt = nil
            end
            out[#out + 1] = line
        end
        i = i + 1
    end
    return table.concat(out, '\n') .. '\n'
end

local stockWriteto = writeto
function writeto(name)
    if name ~= nil then
        return stockWriteto(name)
    end
    local closed = { stockWriteto() }
    local file = assert(io.open(flags.o, 'r'))
    local text = file:read('*a')
    file:close()
    file = assert(io.open(flags.o, 'w'))
    file:write(checkSelfFirst(text))
    file:close()
    return unpack(closed)
end
